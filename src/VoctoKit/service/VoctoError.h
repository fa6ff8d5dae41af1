#pragma once

#include "VoctoKit/base/Error.h"

namespace vocto {

/// The one failure of the core's own making. Each case has a fixed English message; the three server cases carry the
/// HTTP status (0 when there was no HTTP answer) and the text of the failed answer.
class VoctoError : public Error {
public:
    enum class Case {
        transcriptionFailed,
        formattingFailed,
        requestFailed,
        recordingFailed,
        notAuthenticated,
        unauthorized,
        noSpeechDetected,
        duplicateText,
        microphoneNotFound,
        noAudioData,
    };

    static VoctoError transcriptionFailed(int statusCode, QString detail);
    static VoctoError formattingFailed(int statusCode, QString detail);
    static VoctoError requestFailed(int statusCode, QString detail);
    static VoctoError recordingFailed(QString reason);
    static VoctoError notAuthenticated() { return VoctoError(Case::notAuthenticated); }
    static VoctoError unauthorized() { return VoctoError(Case::unauthorized); }
    static VoctoError noSpeechDetected() { return VoctoError(Case::noSpeechDetected); }
    static VoctoError duplicateText() { return VoctoError(Case::duplicateText); }
    static VoctoError microphoneNotFound() { return VoctoError(Case::microphoneNotFound); }
    static VoctoError noAudioData() { return VoctoError(Case::noAudioData); }

    Case kind() const { return m_case; }
    /// For the server cases; 0 for every other case.
    int statusCode() const { return m_statusCode; }
    /// The server cases' detail, or the reason of a failed recording.
    const QString& detail() const { return m_detail; }
    QString errorDescription() const { return messageOf(*this); }

    /// The same case with the same status and (canonically equivalent) text.
    bool operator==(const VoctoError& other) const;

private:
    explicit VoctoError(Case kind, int statusCode = 0, QString detail = {});

    Case m_case;
    int m_statusCode;
    QString m_detail;
};

/// A server case's factory, as endpoints name their failure.
using ServerFailure = VoctoError (*)(int statusCode, QString detail);

} // namespace vocto
