#pragma once

#include "VoctoKit/base/Clock.h"

#include <functional>

namespace vocto {

class AudioRecorder;

/// What happens between the quit and the end of the process. A dictation that the quit interrupts puts the volume
/// back and leaves no recording behind; the rest of the work gets a bounded time, so that a busy model never holds
/// the quit up.
class BoundedShutdown {
public:
    static constexpr Duration limit = 2s;

    /// `work` must not need the main thread: the main thread waits for it.
    BoundedShutdown(AudioRecorder& recorder, std::function<void()> work);

    /// True when the work finished within the time; when not, it is left to the end of the process.
    bool run(Duration timeLimit = limit);

private:
    AudioRecorder& m_recorder;
    std::function<void()> m_work;
};

} // namespace vocto
