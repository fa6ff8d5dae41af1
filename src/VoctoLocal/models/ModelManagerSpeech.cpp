#include "VoctoKit/base/Log.h"
#include "VoctoKit/data/Preferences.h"
#include "VoctoLocal/models/ConfinedRemoval.h"
#include "VoctoLocal/models/ModelManager.h"
#include "VoctoLocal/models/ModelManagerError.h"
#include "VoctoLocal/models/ModelScan.h"
#include "VoctoLocal/models/SpeechModelRemoval.h"
#include "VoctoLocal/speech/AudioConverter.h"
#include "VoctoLocal/speech/DictionaryLogitsFilter.h"
#include "VoctoLocal/speech/SpeechModelFile.h"
#include "VoctoLocal/speech/SpeechPipeline.h"

#include <QElapsedTimer>

namespace vocto {

namespace {

const Logger log("model-manager");

constexpr auto activeSpeechModelKey = "activeSpeechModelId";

} // namespace

QString ModelManager::activeSpeechModelId() const
{
    return m_activeSpeechModel ? m_activeSpeechModel->id : QString();
}

Task<void> ModelManager::restoreActiveSpeechModel()
{
    const auto id = m_preferences.value<QString>(activeSpeechModelKey);
    if (!id || !isSpeechModelDownloaded(*id))
        co_return;
    try {
        co_await activateSpeechModel({*id, *id, std::nullopt, true, {}});
    } catch (const std::exception& error) {
        log.error("Failed to restore speech model {}: {}", *id, messageOf(error));
    }
}

Task<void> ModelManager::activateSpeechModel(SpeechModelInfo model)
{
    if (!isSpeechModelDownloaded(model.id))
        throw ModelManagerError::modelNotDownloaded();
    if (m_activeSpeechModel && m_activeSpeechModel->id == model.id && m_loadedSpeechPipeline)
        co_return;
    m_isLoadingModel = true;
    unloadSpeechModel();
    std::shared_ptr<SpeechPipeline> pipeline;
    try {
        const auto folder = m_speechModelPaths.value(model.id);
        const auto file = speechModelFile(folder);
        if (!file)
            throw SpeechModelError::missing(folder);
        pipeline = co_await m_lifetime.guard(SpeechPipeline::load(*file));
    } catch (const Cancelled&) {
        throw; // the store is gone: nothing of it may be touched
    } catch (const SpeechModelError& error) {
        m_isLoadingModel = false;
        if (!error.isUnusableFile()) {
            Q_EMIT changed();
            throw;
        }
        // Kept, it would fail at every start; the user downloads it again.
        deleteSpeechModel(model.id);
        recordRefusal(model.id, "speech model", messageOf(error));
        Q_EMIT changed();
        throw ModelManagerError::verificationFailed(messageOf(error) + " It has been removed; download it again.");
    } catch (...) {
        m_isLoadingModel = false;
        Q_EMIT changed();
        throw;
    }
    auto filter = std::make_shared<DictionaryLogitsFilter>(pipeline->tokenizer());
    // The filter's tokenizer keeps the engine alive, so the engine's hold on the filter must not keep it alive too.
    pipeline->setLogitsFilter(
        [weakFilter = std::weak_ptr(filter)](std::span<const int> decoded, std::span<float> logits) {
            if (const auto filter = weakFilter.lock())
                filter->applyBoosts(logits, decoded);
        });
    co_await warmUpSpeechPipeline(pipeline);
    m_loadedSpeechPipeline = std::move(pipeline);
    m_dictionaryFilter = std::move(filter);
    m_activeSpeechModel = std::move(model);
    m_preferences.set<QString>(activeSpeechModelKey, m_activeSpeechModel->id);
    log.info("Activated speech model: {}", m_activeSpeechModel->id);
    m_isLoadingModel = false;
    Q_EMIT changed();
}

Task<void> ModelManager::warmUpSpeechPipeline(std::shared_ptr<SpeechPipeline> pipeline)
{
    // One second of silence, decoded as a dictation would be, so that the first dictation does not pay for what
    // the engine sets up on its first decoding.
    QElapsedTimer elapsed;
    elapsed.start();
    try {
        co_await m_lifetime.guard(pipeline->transcribe(
            std::vector<float>(AudioConverter::sampleRate, 0.0F), {Language::english, {}, SpeechDecoding{}}));
        log.debug("Speech pipeline warm-up done in {} ms", elapsed.elapsed());
    } catch (const std::exception& error) {
        log.error("Speech pipeline warm-up failed: {}", messageOf(error));
    }
}

void ModelManager::unloadSpeechModel()
{
    m_loadedSpeechPipeline.reset();
    m_dictionaryFilter.reset();
    m_activeSpeechModel.reset();
    Q_EMIT changed();
}

void ModelManager::deleteSpeechModel(const QString& id)
{
    auto others = downloadedSpeechModels();
    others.remove(id);
    if (!isSpeechDownloadRunning() && others.isEmpty())
        resetWhisperDirectory();
    else {
        auto remembered = m_speechModelPaths.contains(id) ? std::optional(m_speechModelPaths.value(id))
                                                          : m_preferences.value<QString>(speechModelPathKey(id));
        SpeechModelRemoval::removeFolders(m_folders, id, remembered);
    }
    forgetSpeechModel(id);
}

void ModelManager::forgetSpeechModel(const QString& id)
{
    if (activeSpeechModelId() == id) {
        unloadSpeechModel();
        m_preferences.remove(activeSpeechModelKey);
    }
    m_preferences.remove(speechModelPathKey(id));
    m_speechModelPaths.remove(id);
    Q_EMIT changed();
}

void ModelManager::resetWhisperDirectory()
{
    ConfinedRemoval::reset(m_folders.whisper);
}

} // namespace vocto
