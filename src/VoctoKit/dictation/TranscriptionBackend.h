#pragma once

#include "VoctoKit/base/Async.h"
#include "VoctoKit/dictation/CleanupContext.h"

#include <functional>

namespace vocto {

/// Turns a finished recording into text, on the service or on this machine. It leaves the engine's state, the
/// history and the statistics to the engine.
class TranscriptionBackend {
public:
    virtual ~TranscriptionBackend() = default;

    /// True only for recognition on this machine, which never streams.
    virtual bool isLocal() const = 0;
    /// `audioData` is the whole AAC file; `languages` may hold the automatic choice.
    virtual Task<TranscriptionResult> transcribe(QByteArray audioData, Languages languages, Language mainLanguage) = 0;
    /// For a recording that starts now, where this backend hears it while it is made: the recording's ADTS chunks go
    /// to the handler, from any thread, and the next `transcribe` uses what it heard. None where it waits for the file.
    virtual std::function<void(QByteArray chunk)> listen(Languages /*languages*/, Language /*mainLanguage*/)
    {
        return {};
    }
};

} // namespace vocto
