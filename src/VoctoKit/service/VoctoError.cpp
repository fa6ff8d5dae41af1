#include "VoctoKit/service/VoctoError.h"

#include "VoctoKit/data/ResourceBundle.h"

namespace vocto {

namespace {

QString describe(VoctoError::Case kind, int statusCode, const QString& detail)
{
    const auto server = [&](const char* prefix) {
        return QString("%1 (HTTP %2): ").arg(ResourceBundle::localized(prefix), QString::number(statusCode)) + detail;
    };
    switch (kind) {
    case VoctoError::Case::transcriptionFailed:
        return server(QT_TRANSLATE_NOOP("VoctoKit", "Transcription failed"));
    case VoctoError::Case::formattingFailed:
        return server(QT_TRANSLATE_NOOP("VoctoKit", "Formatting failed"));
    case VoctoError::Case::requestFailed:
        return server(QT_TRANSLATE_NOOP("VoctoKit", "Request failed"));
    case VoctoError::Case::recordingFailed:
        return ResourceBundle::localized("Recording failed: %1").arg(detail);
    case VoctoError::Case::notAuthenticated:
        return ResourceBundle::localized("Not signed in. Please sign in with Apple.");
    case VoctoError::Case::unauthorized:
        return ResourceBundle::localized("Session expired. Please sign in again.");
    case VoctoError::Case::noSpeechDetected:
        return ResourceBundle::localized("Could not recognize speech");
    case VoctoError::Case::duplicateText:
        return ResourceBundle::localized("A dictionary entry with this text already exists.");
    case VoctoError::Case::microphoneNotFound:
        return ResourceBundle::localized("Selected microphone not found \u2014 it may have been disconnected.");
    case VoctoError::Case::noAudioData:
        return ResourceBundle::localized("No audio data captured.");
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
