#pragma once

#include "VoctoKit/base/Async.h"
#include "VoctoKit/dictation/CleanupBackend.h"
#include "VoctoKit/dictation/TranscriptionBackend.h"
#include "VoctoLocal/cleanup/LocalCleanupBackend.h"
#include "VoctoLocal/config/LocalConfigService.h"
#include "VoctoLocal/models/ModelManager.h"
#include "VoctoLocal/ocr/WindowOCRService.h"
#include "VoctoLocal/spelling/HunspellSpellChecker.h"
#include "VoctoLocal/transcription/LocalTranscriptionBackend.h"

#include <QObject>

#include <functional>
#include <memory>

namespace vocto {

class AuthManager;
class DictionaryStore;
class Preferences;
class ServiceSession;
class SettingsManager;
class VoctoEngine;
class WindowCapture;

/// The on-device side of the application: the model store and its configuration, the window text, recognition,
/// cleanup and spelling on this machine, and the choice between these and the service for the engine's transcription
/// and cleanup. It follows the settings and the active speech model by itself.
class OnDeviceWiring final : public QObject {
    Q_OBJECT

public:
    struct Services {
        SettingsManager& settings;
        /// Where the model store and the configuration keep their records.
        Preferences& standardDefaults;
        AuthManager& authManager;
        DictionaryStore& dictionaryStore;
        ServiceSession& network;
        Clock& clock;
        VoctoEngine& engine;
        /// What the engine transcribes with whenever recognition on this machine is not to be had.
        std::shared_ptr<TranscriptionBackend> serverBackend;
        /// Null where there is no desktop to read windows from.
        const WindowCapture* windows;
    };

    /// Builds the on-device services and hands the engine its spell checker and its recording-started context. The
    /// models live below `modelDirectory`, by default in the data folder.
    explicit OnDeviceWiring(Services services, const QString& modelDirectory = {});
    ~OnDeviceWiring() override;

    ModelManager& modelManager() { return m_modelManager; }
    LocalConfigService& localConfig() { return m_localConfig; }
    HunspellSpellChecker& spellChecker() { return *m_spellChecker; }

    /// The configuration's refresh, and the models that were active, when recognition on this machine is on.
    void startLaunchWork();
    /// The last of the session-lost handlers: the personal words of the user who left go with the loaded
    /// dictionaries.
    void sessionLost();
    /// Picks the transcription and cleanup backends from the settings and the loaded speech model.
    void applyBackendSelection();
    /// What a dictation must say while recognition on this machine is switched on but no speech model is loaded:
    /// the dictation went to the service. None otherwise.
    std::optional<QString> recognitionNotice() const;
    /// What cleanup on this machine can do at this moment.
    std::unique_ptr<RoutingCleanupCapabilityProvider> capability() const;
    /// The window text, the vocabulary, the language and the tone, while both window text and recognition on this
    /// machine are on; otherwise no context at all.
    Task<std::optional<CleanupContext>> recordingStartedContext();
    /// What the quit does for the on-device services. It needs no main thread: the main thread waits for it.
    std::function<void()> shutdownWork();

private:
    void followChanges();
    void applyCleanupSetting(bool useLocalCleanup);
    std::shared_ptr<CleanupBackend> makeCleanupBackend(bool useLocalCleanup) const;
    Task<> restoreActiveModels();

    SettingsManager& m_settings;
    AuthManager& m_authManager;
    DictionaryStore& m_dictionaryStore;
    ServiceSession& m_network;
    VoctoEngine& m_engine;
    std::shared_ptr<TranscriptionBackend> m_serverBackend;
    ModelManager m_modelManager;
    LocalConfigService m_localConfig;
    WindowOCRService m_ocrService;
    std::shared_ptr<LocalTranscriptionBackend> m_localTranscriptionBackend;
    std::shared_ptr<LocalCleanupBackend> m_localCleanupBackend;
    std::shared_ptr<HunspellSpellChecker> m_spellChecker;
    /// The active speech model as last seen, so that only its changes choose anew.
    QString m_activeSpeechModelId;
    Lifetime m_lifetime;
};

} // namespace vocto
