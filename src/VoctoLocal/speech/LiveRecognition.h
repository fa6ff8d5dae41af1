#pragma once

#include "VoctoKit/base/Async.h"
#include "VoctoKit/base/SerialWorker.h"
#include "VoctoLocal/speech/SpeechPipeline.h"

#include <QByteArray>

#include <memory>

namespace vocto {

/// Speech recognised while it is spoken: the recording's ADTS chunks are decoded as they come, each finished stretch
/// of speech (up to a pause) while the user still speaks, so that only the last one is left when the recording ends.
/// While the machine keeps well ahead of the speech, a stretch is decoded again together with the ones before it, up
/// to the longest stretch, for the context of their words; what was decoded in a language that a later detection
/// replaced is decoded again. It works on its pipeline's thread, between that pipeline's other requests.
///
///     const auto live = pipeline->listen(request);
///     recorder.onAudioChunk = [live](QByteArray chunk) { live->hear(std::move(chunk)); };
///     ...
///     if (auto result = co_await live->finish()) ... else decode the recording file
class LiveRecognition {
public:
    /// Any thread; the chunks in the order of the audio.
    void hear(QByteArray chunk);
    /// The whole text once the chunks heard so far are decoded; call it after the last one. None when no chunk came
    /// or the audio could not be decoded on the way: then the recording must be decoded as a whole.
    Task<std::optional<SpeechResult>> finish();

private:
    friend class SpeechPipeline;
    struct State;

    LiveRecognition(std::shared_ptr<SerialWorker> worker, std::shared_ptr<WhisperEngine> engine, SpeechRequest request);

    std::shared_ptr<SerialWorker> m_worker;
    std::shared_ptr<WhisperEngine> m_engine;
    std::shared_ptr<State> m_state;
};

} // namespace vocto
