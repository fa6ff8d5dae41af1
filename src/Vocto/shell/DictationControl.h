#pragma once

#include <functional>

namespace vocto {

/// Where a dictation is, as the desktop pieces of the shell see it.
enum class DictationPhase { idle, recording, processing };

/// What the hotkey asks of the dictation engine.
struct DictationControl {
    std::function<DictationPhase()> phase;
    std::function<void()> startRecording;
    std::function<void()> stopRecording;
};

} // namespace vocto
