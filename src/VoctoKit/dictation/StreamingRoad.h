#pragma once

#include "VoctoKit/dictation/StreamingSession.h"
#include "VoctoKit/service/TranscriptionRecords.h"

namespace vocto {

/// How a streamed dictation ended at the service.
struct StreamingOutcome {
    enum class Kind {
        transcribed,
        /// The service heard no speech: the dictation ends without another attempt.
        noSpeech,
        /// The service has not all of the audio, or could not answer: the whole recording goes the batch road.
        fallBack,
        /// The service did not answer in time and may still be at work on the recording: it is not sent again.
        failed,
    };

    Kind kind = Kind::fallBack;
    WSTranscribeResult result;
    /// Why the dictation failed.
    QString failure;
};

/// The end of a live session, once the recorder has stopped: the queued chunks go out, waited for at most a second,
/// then "audio_end" asks for the text.
Task<StreamingOutcome> finishStreaming(std::shared_ptr<StreamingSession> session, double duration);

} // namespace vocto
