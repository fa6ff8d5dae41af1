#pragma once

#include "Vocto/shell/ToneCatalog.h"

#include "VoctoKit/data/Language.h"
#include "VoctoKit/dictation/VoctoEngine.h"

#include <QObject>
#include <QtQmlIntegration>

namespace vocto {

/// What the tray's popup shows: what the engine is doing and which shortcut starts it, the tone and the translation
/// target to choose, and three commands. The translation choice is the popup's own from its opening on, and each
/// change is stored at once.
class MenuBarModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The tray makes the popup's model.")

    /// "idle", "recording" or "processing".
    Q_PROPERTY(QString state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString statusTitle READ statusTitle NOTIFY stateChanged)
    Q_PROPERTY(QString hotkeyText READ hotkeyText NOTIFY stateChanged)
    /// The shortcut in words, for its tooltip and for screen readers.
    Q_PROPERTY(QString hotkeyWords READ hotkeyWords NOTIFY stateChanged)
    Q_PROPERTY(vocto::ToneCatalog* toneCatalog READ toneCatalog CONSTANT)
    Q_PROPERTY(QString toneChip READ toneChip NOTIFY toneChipChanged)
    Q_PROPERTY(bool translateEnabled READ translateEnabled NOTIFY translationChanged)
    /// The languages to translate into, by their own names; the index of the chosen one is `targetIndex`.
    Q_PROPERTY(QStringList targetLanguages READ targetLanguages CONSTANT)
    Q_PROPERTY(int targetIndex READ targetIndex NOTIFY translationChanged)
    Q_PROPERTY(QString translateChip READ translateChip NOTIFY translationChanged)

public:
    using HotkeyText = std::function<QString()>;

    MenuBarModel(VoctoEngine& engine, SettingsManager& settings, ToneCatalog& toneCatalog, HotkeyText hotkeyText);

    QString state() const;
    QString statusTitle() const;
    QString hotkeyText() const { return m_hotkeyText(); }
    QString hotkeyWords() const;
    ToneCatalog* toneCatalog() const { return &m_toneCatalog; }
    QString toneChip() const;
    bool translateEnabled() const { return m_translateEnabled; }
    QStringList targetLanguages() const;
    /// -1 while translation is off, or when the stored target is no language to translate into.
    int targetIndex() const;
    QString translateChip() const;

    Q_INVOKABLE void chooseTone(const QString& id) { m_toneCatalog.setCurrentToneID(id); }
    Q_INVOKABLE void turnTranslationOff();
    Q_INVOKABLE void translateInto(int index);

    Q_INVOKABLE void openMainWindow() { Q_EMIT openMainWindowRequested(); }
    Q_INVOKABLE void checkForUpdates() { Q_EMIT checkForUpdatesRequested(); }
    Q_INVOKABLE void quit() { Q_EMIT quitRequested(); }

    /// Languages one can translate into, in their order.
    static std::vector<Language> targets();

Q_SIGNALS:
    void stateChanged();
    void toneChipChanged();
    void translationChanged();
    void openMainWindowRequested();
    void checkForUpdatesRequested();
    void quitRequested();

private:
    VoctoEngine& m_engine;
    SettingsManager& m_settings;
    ToneCatalog& m_toneCatalog;
    HotkeyText m_hotkeyText;
    bool m_translateEnabled;
    Language m_targetLanguage;
};

} // namespace vocto
