#include "Vocto/shell/OnDeviceWiring.h"

#include "Vocto/shell/ToneRoutingCapability.h"

#include "VoctoKit/base/Log.h"
#include "VoctoKit/data/DictionaryStore.h"
#include "VoctoKit/data/SettingsManager.h"
#include "VoctoKit/dictation/RoutingCleanupBackend.h"
#include "VoctoKit/dictation/ServerCleanupBackend.h"
#include "VoctoKit/dictation/VoctoEngine.h"
#include "VoctoKit/service/ServiceSession.h"
#include "VoctoLocal/models/CleanupModelCatalog.h"
#include "VoctoLocal/spelling/SpellDictionaryCatalog.h"

namespace vocto {

namespace {

const Logger logger("app");

ModelCatalogs modelCatalogs(const ServiceSession& network)
{
    const auto& hub = network.endpoints().modelHub;
    return {CleanupModelCatalog::models(hub), SpellDictionaryCatalog::dictionaries(), hub};
}

/// A deleted cleanup model must not stay in memory, nor be used again.
Task<> unloadCleanupModel(std::weak_ptr<LocalCleanupBackend> cleanup)
{
    if (const auto backend = cleanup.lock())
        co_await backend->unloadModel();
}

} // namespace

OnDeviceWiring::OnDeviceWiring(Services services, const QString& modelDirectory)
    : m_settings(services.settings)
    , m_authManager(services.authManager)
    , m_dictionaryStore(services.dictionaryStore)
    , m_network(services.network)
    , m_engine(services.engine)
    , m_serverBackend(std::move(services.serverBackend))
    , m_modelManager(services.standardDefaults, modelCatalogs(services.network), modelDirectory)
    , m_localConfig(services.standardDefaults, services.network, services.clock)
    , m_ocrService(services.windows)
    , m_localTranscriptionBackend(std::make_shared<LocalTranscriptionBackend>(
          m_modelManager,
          [this] {
              const auto& whisper = m_localConfig.config().whisper;
              return WhisperSettings{whisper.task, static_cast<float>(whisper.temperature)};
          },
          &m_dictionaryStore))
    , m_localCleanupBackend(std::make_shared<LocalCleanupBackend>(m_modelManager, m_localConfig))
    , m_spellChecker(std::make_shared<HunspellSpellChecker>(m_modelManager, &m_dictionaryStore))
{
    m_modelManager.onCleanupModelDeleted = [cleanup = std::weak_ptr(m_localCleanupBackend)] {
        return unloadCleanupModel(cleanup);
    };
    m_engine.setSpellChecker(m_spellChecker);
    m_engine.onRecordingStarted = [this] { return m_lifetime.guard(recordingStartedContext()); };
    followChanges();
}

OnDeviceWiring::~OnDeviceWiring()
{
    // The engine may outlive what it was handed from here.
    m_engine.onRecordingStarted = nullptr;
    m_engine.setTranscriptionBackend(m_serverBackend);
    m_engine.setCleanupBackend(nullptr);
    m_engine.setSpellChecker(std::make_shared<NoopSpellChecker>());
}

void OnDeviceWiring::followChanges()
{
    connect(&m_settings, &SettingsManager::changed, this, [this](const QString& key) {
        if (key == "useLocalTranscription")
            applyBackendSelection();
        else if (key == "useLocalCleanup")
            applyCleanupSetting(m_settings.useLocalCleanup());
    });
    m_activeSpeechModelId = m_modelManager.activeSpeechModelId();
    connect(&m_modelManager, &ModelManager::changed, this, [this] {
        const auto active = m_modelManager.activeSpeechModelId();
        if (active == m_activeSpeechModelId)
            return;
        m_activeSpeechModelId = active;
        applyBackendSelection();
    });
}

void OnDeviceWiring::startLaunchWork()
{
    m_localConfig.start();
    if (m_settings.useLocalTranscription())
        detach(m_lifetime.guard(restoreActiveModels()));
}

Task<> OnDeviceWiring::restoreActiveModels()
{
    co_await m_modelManager.restoreActiveSpeechModel();
    m_modelManager.restoreActiveCleanupModel();
    // The setting is read again: it may have been switched off while the model loaded.
    applyBackendSelection();
}

void OnDeviceWiring::sessionLost()
{
    m_spellChecker->reset();
}

void OnDeviceWiring::applyBackendSelection()
{
    if (m_settings.useLocalTranscription() && m_modelManager.loadedSpeechPipeline()) {
        m_engine.setTranscriptionBackend(m_localTranscriptionBackend);
        m_engine.setCleanupBackend(makeCleanupBackend(m_settings.useLocalCleanup()));
        logger.info("Dictation is transcribed on this machine");
        return;
    }
    // The service formats what it transcribes: there is no cleanup of its own to run.
    m_engine.setTranscriptionBackend(m_serverBackend);
    m_engine.setCleanupBackend(nullptr);
}

std::optional<QString> OnDeviceWiring::recognitionNotice() const
{
    if (!m_settings.useLocalTranscription() || m_modelManager.loadedSpeechPipeline())
        return std::nullopt;
    return tr("No speech model is active, so this dictation went to the service. Choose one on the Models page.");
}

void OnDeviceWiring::applyCleanupSetting(bool useLocalCleanup)
{
    if (!m_settings.useLocalTranscription())
        return;
    m_engine.setCleanupBackend(makeCleanupBackend(useLocalCleanup));
}

std::shared_ptr<CleanupBackend> OnDeviceWiring::makeCleanupBackend(bool useLocalCleanup) const
{
    auto server = std::make_shared<ServerCleanupBackend>(m_authManager, m_settings, m_network);
    if (!useLocalCleanup)
        return server;
    return std::make_shared<RoutingCleanupBackend>(m_localCleanupBackend, server, [this] { return capability(); });
}

std::unique_ptr<RoutingCleanupCapabilityProvider> OnDeviceWiring::capability() const
{
    const auto& cleanupModel = m_modelManager.activeCleanupModel();
    std::set<QString> tonePrompts;
    for (const auto& tone : m_localConfig.config().cleanup.tonePrompts.keys())
        tonePrompts.insert(tone);
    return std::make_unique<ToneRoutingCapability>(
        cleanupModel && cleanupModel->supportsTones, m_settings.translateMode(), std::move(tonePrompts));
}

Task<std::optional<CleanupContext>> OnDeviceWiring::recordingStartedContext()
{
    if (!m_settings.useWindowOCR() || !m_settings.useLocalTranscription())
        co_return std::nullopt;
    CleanupContext context;
    // It reads the window while the user speaks; the rest is read once it is done.
    context.ocrText = co_await m_ocrService.captureFrontmostWindowText();
    try {
        context.dictionaryHints = m_dictionaryStore.vocabulary();
    } catch (const std::exception& error) {
        logger.warning("The vocabulary could not be read for the cleanup: {}", error);
    }
    context.language = m_settings.sourceLanguage();
    context.tone = m_settings.tone();
    co_return context;
}

std::function<void()> OnDeviceWiring::shutdownWork()
{
    // The main thread is held for the quit, so nothing else touches the checker meanwhile.
    return [checker = std::weak_ptr(m_spellChecker), cleanup = std::weak_ptr(m_localCleanupBackend)] {
        if (const auto spelling = checker.lock())
            spelling->reset();
        if (const auto backend = cleanup.lock())
            backend->unloadModelAndWait();
    };
}

} // namespace vocto
