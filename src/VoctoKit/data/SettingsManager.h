#pragma once

#include "VoctoKit/data/InputModes.h"
#include "VoctoKit/data/KeychainHelper.h"
#include "VoctoKit/data/Language.h"
#include "VoctoKit/data/Preferences.h"
#include "VoctoKit/data/SharedContainer.h"

namespace vocto {

/// The user's settings, read live. A missing or damaged one reads as its fallback, which is never written back.
class SettingsManager final : public QObject {
    Q_OBJECT

public:
    /// The keychain accounts that it reads.
    static constexpr auto deviceIDAccount = "vocto_device_id";
    static constexpr auto sessionTokenAccount = "vocto_session_token";

    /// Over the suite and the shared container of an app group.
    SettingsManager(const QString& suiteName, KeychainHelper& keychain);
    /// Over the given preferences, with no shared container.
    SettingsManager(std::unique_ptr<Preferences> defaults, KeychainHelper& keychain);

    Languages selectedLanguages() const;
    void setSelectedLanguages(const Languages& languages);
    Language sourceLanguage() const { return choice("sourceLanguage", Language::ukrainian); }
    void setSourceLanguage(Language language) { m_defaults->set("sourceLanguage", rawValue(language)); }
    Language targetLanguage() const { return choice("targetLanguage", Language::english); }
    void setTargetLanguage(Language language) { m_defaults->set("targetLanguage", rawValue(language)); }
    bool translateMode() const { return flag("translateMode"); }
    void setTranslateMode(bool on) { m_defaults->set("translateMode", on); }
    QString tone() const;
    void setTone(const QString& tone) { m_defaults->set("tone", tone); }

    /// None means the system's default input.
    std::optional<QString> selectedMicrophoneID() const { return m_defaults->value<QString>("selectedMicrophoneID"); }
    void setSelectedMicrophoneID(const std::optional<QString>& id) { m_defaults->set("selectedMicrophoneID", id); }

    bool useSpellCheck() const { return flag("useSpellCheck"); }
    void setUseSpellCheck(bool on) { m_defaults->set("useSpellCheck", on); }
    bool useLocalTranscription() const { return flag("useLocalTranscription"); }
    void setUseLocalTranscription(bool on) { m_defaults->set("useLocalTranscription", on); }
    bool useLocalCleanup() const { return flag("useLocalCleanup"); }
    void setUseLocalCleanup(bool on) { m_defaults->set("useLocalCleanup", on); }
    bool useWindowOCR() const { return flag("useWindowOCR"); }
    void setUseWindowOCR(bool on) { m_defaults->set("useWindowOCR", on); }
    std::optional<QString> activeSpeechModelId() const { return m_defaults->value<QString>("activeSpeechModelId"); }
    void setActiveSpeechModelId(const std::optional<QString>& id) { m_defaults->set("activeSpeechModelId", id); }
    std::optional<QString> activeCleanupModelId() const { return m_defaults->value<QString>("activeCleanupModelId"); }
    void setActiveCleanupModelId(const std::optional<QString>& id) { m_defaults->set("activeCleanupModelId", id); }

    HotkeyMode hotkeyMode() const { return choice("hotkeyMode", HotkeyMode::hold); }
    void setHotkeyMode(HotkeyMode mode) { m_defaults->set("hotkeyMode", rawValue(mode)); }
    /// A virtual key code; Space when none was set, and 0 when the stored one is no number.
    int hotkeyKeyCode() const;
    void setHotkeyKeyCode(int code) { m_defaults->set<qint64>("hotkeyKeyCode", code); }
    /// A modifier mask; Alt by default, and 0 when the hotkey is a modifier key by itself.
    quint64 hotkeyModifiers() const { return m_defaults->value<quint64>("hotkeyModifiers").value_or(0x80000); }
    void setHotkeyModifiers(quint64 mask) { m_defaults->set("hotkeyModifiers", mask); }
    PasteMethod pasteMethod() const { return choice("pasteMethod", PasteMethod::automatic); }
    void setPasteMethod(PasteMethod method) { m_defaults->set("pasteMethod", rawValue(method)); }

    bool showInDock() const { return m_defaults->value<bool>("showInDock").value_or(true); }
    void setShowInDock(bool on) { m_defaults->set("showInDock", on); }
    QString lastAlertedVersion() const { return m_defaults->value<QString>("lastAlertedVersion").value_or(""); }
    void setLastAlertedVersion(const QString& version) { m_defaults->set("lastAlertedVersion", version); }

    /// The stable identifier of this installation, made at its first use.
    QString deviceID();
    std::optional<QString> storedSessionToken() const { return m_keychain.read(sessionTokenAccount); }
    bool synchronize() { return m_defaults->synchronize(); }

    Preferences& defaults() { return *m_defaults; }
    KeychainHelper& keychain() const { return m_keychain; }
    const SharedContainer& sharedContainer() const { return m_sharedContainer; }
    const std::optional<QString>& sharedContainerURL() const { return m_sharedContainer.url(); }
    bool hasSharedContainer() const { return sharedContainerURL().has_value(); }
    QString sharedContainerPath() const { return sharedContainerURL().value_or("nil"); }
    QString resultFileDiagnostics() const { return m_sharedContainer.resultFileDiagnostics(); }
    QString sharedContainerListing() const { return m_sharedContainer.listing(); }

Q_SIGNALS:
    /// A setting got another value. Its key is the name of its getter.
    void changed(const QString& key);

private:
    bool flag(const QString& key) const { return m_defaults->value<bool>(key).value_or(false); }

    template <typename Enum>
    Enum choice(const QString& key, Enum fallback) const
    {
        return fromRawValue<Enum>(m_defaults->value<QString>(key).value_or("")).value_or(fallback);
    }

    std::unique_ptr<Preferences> m_defaults;
    KeychainHelper& m_keychain;
    SharedContainer m_sharedContainer;
};

} // namespace vocto
