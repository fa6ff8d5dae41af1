#include "VoctoLocal/transcription/LocalDecoding.h"

#include <QRegularExpression>

namespace vocto {

bool isQuantizedModel(const QString& modelId)
{
    static const QRegularExpression sizeSuffix(R"(_\d+MB$)");
    return sizeSuffix.match(modelId).hasMatch();
}

SpeechDecoding localDecoding(const QString& modelId, const WhisperSettings& settings)
{
    SpeechDecoding decoding;
    decoding.task = settings.task == "translate" ? SpeechTask::translate : SpeechTask::transcribe;
    decoding.temperature = settings.temperature;
    if (isQuantizedModel(modelId)) {
        decoding.fallbackRetries = 0;
        decoding.timestamps = TimestampTokens::decoded;
        decoding.entropyThreshold.reset();
        decoding.logProbabilityThreshold.reset();
        decoding.noSpeechThreshold.reset();
    }
    return decoding;
}

} // namespace vocto
