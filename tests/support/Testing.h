#pragma once

#include "VoctoKit/base/Async.h"

#include <QString>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

/// What every test file needs. A suite whose name ends in "OnDesktop" gets a headless desktop of its own; all other
/// tests have no display, no session bus and no sound server. Each test starts with empty XDG folders.

inline void PrintTo(const QString& text, std::ostream* stream)
{
    *stream << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* stream)
{
    *stream << testing::PrintToString(bytes.toStdString());
}

namespace vocto {

/// How long a wait for a condition or another program may take before it counts as failed: generous, because a
/// machine busy with other work may be slow. The desktop's own script waits as long.
inline constexpr std::chrono::seconds waitLimit{60};
inline constexpr int waitLimitMilliseconds = int(std::chrono::milliseconds(waitLimit).count());

/// Turns the event loop until the condition holds. The limit only ends a test that has already failed.
[[nodiscard]] bool eventually(const std::function<bool()>& condition, std::chrono::seconds limit = waitLimit);

/// Delivers everything that is already queued, and what that queues in turn.
void drainEvents();

/// Turns the event loop until the task ends; gives its value or throws its failure.
template <typename T>
T await(Task<T> task, std::chrono::seconds limit = std::chrono::seconds(120))
{
    if (!eventually([&] { return task.isReady(); }, limit))
        throw std::logic_error("the task never finished");
    return task.operator co_await().await_resume();
}

/// The message of the failure that `work` throws; empty when it throws none.
QString failureOf(const std::function<void()>& work);

MATCHER_P(HasText, part, "contains " + testing::PrintToString(part))
{
    return arg.contains(part);
}

/// Collects the log lines written while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    QString text() const;

private:
    QtMessageHandler m_previous;
};

} // namespace vocto
