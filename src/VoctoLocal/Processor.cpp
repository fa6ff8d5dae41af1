#include "VoctoLocal/Processor.h"

#include <QDir>
#include <QFile>

#include <set>
#include <thread>

namespace vocto {

namespace {

QByteArray readTopology(const QString& cpu, const char* name)
{
    QFile file(cpu + "/topology/" + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

} // namespace

int physicalCoreCount()
{
    std::set<std::pair<QByteArray, QByteArray>> cores;
    const QDir cpus("/sys/devices/system/cpu");
    for (const auto& name : cpus.entryList({"cpu[0-9]*"}, QDir::Dirs)) {
        const auto cpu = cpus.filePath(name);
        const auto core = readTopology(cpu, "core_id");
        if (!core.isEmpty())
            cores.emplace(readTopology(cpu, "physical_package_id"), core);
    }
    if (!cores.empty())
        return static_cast<int>(cores.size());
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

} // namespace vocto
