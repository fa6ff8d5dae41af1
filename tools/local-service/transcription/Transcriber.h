#pragma once

#include "VoctoKit/base/Async.h"

#include <QByteArray>
#include <QStringList>

namespace vocto::local {

/// One recording to be turned into text.
struct TranscriptionRequest {
    enum class Container { mp4, adts };

    QByteArray audio;
    Container container = Container::mp4;
    /// Two-letter codes of the languages the user speaks; none lets the model choose.
    QStringList languages;
    /// A two-letter code, or "auto".
    QString mainLanguage = "auto";
    /// Words the user wants recognised as they are written.
    QStringList dictionary;
};

struct Transcript {
    QString text;
    /// Which engine made the text.
    QString provider;
};

/// A streamed recording, transcribed while its chunks come in.
class LiveTranscript {
public:
    virtual ~LiveTranscript() = default;

    /// The next bytes of the ADTS stream.
    virtual void hear(const QByteArray& chunk) = 0;
    /// The text once the stream has ended; `request` holds the whole stream, for when it must be decoded in one go.
    /// Fails as `Transcriber::transcribe` does.
    virtual Task<Transcript> finish(TranscriptionRequest request) = 0;
};

/// Turns speech into text. Failures are `ApiError`s: "no_speech" for a recording without words, and the service's
/// reason for anything else.
class Transcriber {
public:
    virtual ~Transcriber() = default;

    /// Whether a model is there to transcribe with; without one every request fails and says how to get one.
    virtual bool isReady() const = 0;
    virtual Task<Transcript> transcribe(TranscriptionRequest request) = 0;
    /// A streamed recording that starts now; none when this transcriber waits for the whole of it.
    virtual std::unique_ptr<LiveTranscript> listen(const TranscriptionRequest& /*request*/) { return nullptr; }
};

/// What the service has until it is given a speech model.
class MissingModel final : public Transcriber {
public:
    bool isReady() const override { return false; }
    Task<Transcript> transcribe(TranscriptionRequest request) override;
};

} // namespace vocto::local
