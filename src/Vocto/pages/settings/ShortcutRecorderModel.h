#pragma once

#include "Vocto/shell/HotKeyManager.h"
#include "VoctoKit/data/SettingsManager.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration>

class QKeyEvent;

namespace vocto {

/// The "Shortcut" row of the settings: shows the dictation shortcut and, once started, records a new one from the
/// keyboard. While recording, every key press of the application comes here and no control sees it; modifier keys
/// still reach the window. The global hotkey rests meanwhile, so that pressing the current shortcut records it rather
/// than starting a dictation.
class ShortcutRecorderModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The settings page makes the shortcut recorder.")

    Q_PROPERTY(bool isRecording READ isRecording NOTIFY isRecordingChanged)
    Q_PROPERTY(QString displayText READ displayText NOTIFY displayTextChanged)
    Q_PROPERTY(QString displayWords READ displayWords NOTIFY displayTextChanged)
    Q_PROPERTY(QString warning READ warning NOTIFY displayTextChanged)
    Q_PROPERTY(bool desktopChoosesKey READ desktopChoosesKey CONSTANT)
    Q_PROPERTY(QString desktopKey READ desktopKey NOTIFY desktopKeyChanged)
    Q_PROPERTY(QString desktopBinding READ desktopBinding NOTIFY desktopBindingChanged)

public:
    /// The hotkey manager may be absent, when there is no global hotkey to rest.
    ShortcutRecorderModel(SettingsManager& settings, HotKeyManager* hotKeyManager, QObject* parent = nullptr);
    ~ShortcutRecorderModel() override;

    bool isRecording() const { return m_isRecording; }
    QString displayText() const { return m_displayText; }
    /// The shortcut in words, for its tooltip and for screen readers.
    QString displayWords() const { return m_displayWords; }
    /// What the user should know of the shortcut just recorded; empty when nothing.
    QString warning() const { return m_warning; }
    /// Where the desktop hands the shortcut to Vocto, what the user binds there; empty elsewhere.
    QString desktopBinding() const { return m_hotKeyManager ? m_hotKeyManager->desktopBinding() : QString(); }

    /// Where the desktop, not Vocto, gives the key: the row shows the key it gave and leads to its settings.
    bool desktopChoosesKey() const { return m_hotKeyManager && m_hotKeyManager->desktopChoosesKey(); }
    QString desktopKey() const;
    Q_INVOKABLE void openDesktopSettings();

    Q_INVOKABLE void toggleRecording();
    /// Ends a recording without storing anything.
    Q_INVOKABLE void stopRecording();
    Q_INVOKABLE void updateDisplayText();

Q_SIGNALS:
    void isRecordingChanged();
    void displayTextChanged();
    void desktopKeyChanged();
    void desktopBindingChanged();

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    /// True when the event is swallowed.
    bool keyPressed(const QKeyEvent& event);
    bool keyReleased(const QKeyEvent& event);
    void store(int keyCode, quint64 mask);
    void setRecording(bool recording);
    void showShortcut(int keyCode, quint64 mask);

    SettingsManager& m_settings;
    HotKeyManager* m_hotKeyManager;
    bool m_isRecording = false;
    QString m_displayText;
    QString m_displayWords;
    QString m_warning;
    /// The modifier key that went down types the third characters of the keys on this layout: it is AltGr.
    bool m_modifierIsAltGr = false;
    /// A modifier key went down during the recording and no other key followed it: its release makes the shortcut.
    bool m_modifierAlone = false;
    bool m_hotkeyRested = false;
};

} // namespace vocto
