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

/// Turns speech into text. Failures are `ApiError`s: "no_speech" for a recording without words, and the service's
/// reason for anything else.
class Transcriber {
public:
    virtual ~Transcriber() = default;

    /// Whether a model is there to transcribe with; without one every request fails and says how to get one.
    virtual bool isReady() const = 0;
    virtual Task<Transcript> transcribe(TranscriptionRequest request) = 0;
};

/// What the service has until it is given a speech model.
class MissingModel final : public Transcriber {
public:
    bool isReady() const override { return false; }
    Task<Transcript> transcribe(TranscriptionRequest request) override;
};

} // namespace vocto::local
