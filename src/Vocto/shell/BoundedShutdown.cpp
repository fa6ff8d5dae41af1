#include "Vocto/shell/BoundedShutdown.h"

#include "VoctoKit/audio/AudioRecorder.h"
#include "VoctoKit/base/Log.h"

#include <future>
#include <thread>

namespace vocto {

namespace {
const Logger logger("app");
}

BoundedShutdown::BoundedShutdown(AudioRecorder& recorder, std::function<void()> work)
    : m_recorder(recorder)
    , m_work(std::move(work))
{
}

bool BoundedShutdown::run(Duration timeLimit)
{
    if (m_recorder.isRecording())
        logger.info("Quitting during a recording: it is dropped");
    // Stopping also ends a capture that is still starting; the file goes with it and the volume comes back.
    m_recorder.stopRecording();
    if (!m_work)
        return true;
    std::packaged_task<void()> task(m_work);
    auto finished = task.get_future();
    // Detached: a thread that outlives the wait must not be joined, or the quit would wait for it after all.
    std::thread(std::move(task)).detach();
    if (finished.wait_for(timeLimit) == std::future_status::ready)
        return true;
    logger.warning("The shutdown work did not finish within {} ms; quitting anyway", timeLimit.count());
    return false;
}

} // namespace vocto
