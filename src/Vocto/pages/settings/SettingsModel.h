#pragma once

#include "Vocto/pages/settings/ShortcutRecorderModel.h"
#include "Vocto/pages/settings/TranscriptionSettingsModel.h"
#include "VoctoKit/data/LocalizationManager.h"
#include "VoctoKit/data/SettingsManager.h"

#include <QObject>
#include <QtQmlIntegration>

namespace vocto {

/// The version of the program as every view shows it, with the build after it when there is one: "0.1.0",
/// "2.1 (7)"; "?" stands for a version that is not known.
QString appVersionString(const QString& version, const QString& build);

/// The settings page: the choices of the General tab, each written through at once, and the Transcription tab's.
class SettingsModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main window makes the settings page's model.")

    Q_PROPERTY(vocto::ShortcutRecorderModel* recorder READ recorder CONSTANT)
    Q_PROPERTY(vocto::TranscriptionSettingsModel* transcription READ transcription CONSTANT)
    /// Whether the program has an entry in the task bar and opens its window at launch.
    Q_PROPERTY(bool showInDock READ showInDock WRITE setShowInDock NOTIFY showInDockChanged)
    /// The place of the interface's language among English and Ukrainian.
    Q_PROPERTY(int appLanguage READ appLanguage WRITE setAppLanguage NOTIFY appLanguageChanged)
    /// The position of the choice among the hotkey's modes: hold to talk, then toggle.
    Q_PROPERTY(int hotkeyMode READ hotkeyMode WRITE setHotkeyMode NOTIFY hotkeyModeChanged)
    Q_PROPERTY(QString version READ version CONSTANT)

public:
    struct Services {
        SettingsManager& settings;
        HotKeyManager* hotKeyManager;
        LocalizationManager& localization;
        ToneCatalog& toneCatalog;
        const ModelManager* modelManager;
        /// A check for updates at the user's word.
        std::function<void()> checkForUpdates;
    };

    /// The codes of the interface languages, in the order of the picker.
    static constexpr std::array<const char*, 2> appLanguages{"en", "uk"};

    explicit SettingsModel(Services services);

    ShortcutRecorderModel* recorder() { return &m_recorder; }
    TranscriptionSettingsModel* transcription() { return &m_transcription; }
    bool showInDock() const { return m_services.settings.showInDock(); }
    void setShowInDock(bool on) { m_services.settings.setShowInDock(on); }
    int appLanguage() const;
    void setAppLanguage(int index);
    int hotkeyMode() const;
    void setHotkeyMode(int index);
    QString version() const;

    Q_INVOKABLE void checkForUpdates() const;

Q_SIGNALS:
    void showInDockChanged();
    void appLanguageChanged();
    void hotkeyModeChanged();

private:
    Services m_services;
    ShortcutRecorderModel m_recorder;
    TranscriptionSettingsModel m_transcription;
};

} // namespace vocto
