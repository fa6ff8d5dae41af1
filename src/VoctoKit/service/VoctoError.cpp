#include "VoctoKit/service/VoctoError.h"

namespace vocto {

namespace {

QString describe(VoctoError::Case kind, int statusCode, const QString& detail)
{
    const auto server = [&](const char* prefix) {
        return QString("%1 (HTTP %2): ").arg(prefix, QString::number(statusCode)) + detail;
    };
    switch (kind) {
    case VoctoError::Case::transcriptionFailed:
        return server("Transcription failed");
    case VoctoError::Case::formattingFailed:
        return server("Formatting failed");
    case VoctoError::Case::requestFailed:
        return server("Request failed");
    case VoctoError::Case::recordingFailed:
        return "Recording failed: " + detail;
    case VoctoError::Case::notAuthenticated:
        return "Not signed in. Please sign in with Apple.";
    case VoctoError::Case::unauthorized:
        return "Session expired. Please sign in again.";
    case VoctoError::Case::noSpeechDetected:
        return "Could not recognize speech";
    case VoctoError::Case::duplicateText:
        return "A dictionary entry with this text already exists.";
    case VoctoError::Case::microphoneNotFound:
        return QString::fromUtf8("Selected microphone not found \u2014 it may have been disconnected.");
    case VoctoError::Case::noAudioData:
        return "No audio data captured.";
    }
    return {};
}

} // namespace

VoctoError::VoctoError(Case kind, int statusCode, QString detail)
    : Error(describe(kind, statusCode, detail))
    , m_case(kind)
    , m_statusCode(statusCode)
    , m_detail(std::move(detail))
{
}

VoctoError VoctoError::transcriptionFailed(int statusCode, QString detail)
{
    return VoctoError(Case::transcriptionFailed, statusCode, std::move(detail));
}

VoctoError VoctoError::formattingFailed(int statusCode, QString detail)
{
    return VoctoError(Case::formattingFailed, statusCode, std::move(detail));
}

VoctoError VoctoError::requestFailed(int statusCode, QString detail)
{
    return VoctoError(Case::requestFailed, statusCode, std::move(detail));
}

VoctoError VoctoError::recordingFailed(QString reason)
{
    return VoctoError(Case::recordingFailed, 0, std::move(reason));
}

bool VoctoError::operator==(const VoctoError& other) const
{
    return m_case == other.m_case && m_statusCode == other.m_statusCode
        && m_detail.normalized(QString::NormalizationForm_C) == other.m_detail.normalized(QString::NormalizationForm_C);
}

} // namespace vocto
