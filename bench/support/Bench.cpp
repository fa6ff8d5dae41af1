#include "support/Bench.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTimer>

#include <algorithm>

namespace vocto::bench {

namespace {

double statusField(const char* field)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const auto& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').value(0).toDouble() * 1024;
    }
    return 0;
}

} // namespace

void report(benchmark::State& state, const std::string& name, double value, const std::string& unit)
{
    state.counters[name + "[" + unit + "]"] = value;
}

bool turnUntil(const std::function<bool()>& condition, std::chrono::seconds limit)
{
    const QDeadlineTimer deadline(limit);
    QTimer poll;
    poll.start(1);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::ranges::sort(values);
    const auto middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double residentMemory()
{
    return statusField("VmRSS:");
}

double peakMemory()
{
    return statusField("VmHWM:");
}

void resetPeakMemory()
{
    QFile clear("/proc/self/clear_refs");
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

} // namespace vocto::bench
