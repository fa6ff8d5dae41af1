#include "VoctoKit/base/Async.h"

#include "VoctoKit/base/Log.h"

#include <QCoreApplication>

namespace vocto {

namespace {

const Logger logger{"task"};

Task<> logFailure(Task<> task)
{
    try {
        co_await task;
    } catch (const std::exception& error) {
        logger.error("A background task failed: {}", error);
    } catch (const Cancelled&) {
        logger.debug("A background task was cancelled");
    }
}

} // namespace

void post(std::function<void()> work)
{
    if (auto* application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, std::move(work), Qt::QueuedConnection);
}

void detach(Task<> task)
{
    logFailure(std::move(task));
}

} // namespace vocto
