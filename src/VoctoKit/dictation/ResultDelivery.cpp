#include "VoctoKit/dictation/ResultDelivery.h"

#include "VoctoKit/account/StatsSyncManager.h"
#include "VoctoKit/base/Log.h"
#include "VoctoKit/base/Text.h"
#include "VoctoKit/data/SettingsManager.h"
#include "VoctoKit/data/TranscriptionStore.h"

namespace vocto {

namespace {

const Logger logger{"engine"};

} // namespace

ResultDelivery::ResultDelivery(SettingsManager& settings, TranscriptionStore& store)
    : m_settings(settings)
    , m_store(store)
{
}

void ResultDelivery::count(const Dictation& dictation)
{
    const auto durationMs = qint64(dictation.duration * 1000);
    if (durationMs <= 0 || !m_statsSyncManager)
        return;
    std::optional<LocalSessionMetadata> metadata;
    if (dictation.road == Road::batch && dictation.cleanupMs) {
        metadata = LocalSessionMetadata{
            .provider = "local",
            .transcriptionMs =
                dictation.transcriptionMs ? std::optional(int(*dictation.transcriptionMs)) : std::nullopt,
            .cleanupMs = int(*dictation.cleanupMs),
            .detectedLanguage = dictation.detectedLanguage,
            .tone = m_settings.tone(),
        };
    }
    m_statsSyncManager->addStat(int(text::wordCount(dictation.rawText)), int(durationMs), metadata);
}

Task<> ResultDelivery::record(Dictation dictation)
{
    count(dictation);
    const auto translated = m_settings.translateMode();
    Transcription record{
        .rawText = dictation.rawText,
        .formattedText = dictation.finalText,
        .translatedText = translated ? std::optional(dictation.rawText) : std::nullopt,
        .sourceLanguage = m_settings.sourceLanguage(),
        .wasTranslated = translated,
        .recordingDuration = dictation.duration,
    };
    try {
        co_await m_store.insert(std::move(record));
    } catch (const std::exception& error) {
        if (dictation.road == Road::streaming)
            logger.error("Failed to save streaming transcription: {}", Private{messageOf(error)});
        else
            logger.error("Failed to save transcription to history: {}", Private{messageOf(error)});
    }
}

} // namespace vocto
