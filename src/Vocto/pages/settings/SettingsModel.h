#pragma once

#include "Vocto/pages/settings/ShortcutRecorderModel.h"
#include "VoctoKit/data/SettingsManager.h"

#include <QObject>
#include <QtQmlIntegration>

namespace vocto {

/// The settings page: the shortcut recorder and the choices of the General tab, each written through at once.
class SettingsModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main window makes the settings page's model.")

    Q_PROPERTY(vocto::ShortcutRecorderModel* recorder READ recorder CONSTANT)
    /// The position of the choice among the hotkey's modes: hold to talk, then toggle.
    Q_PROPERTY(int hotkeyMode READ hotkeyMode WRITE setHotkeyMode NOTIFY hotkeyModeChanged)
    /// The position of the choice among the paste methods: automatic, clipboard, keystroke, character input.
    Q_PROPERTY(int pasteMethod READ pasteMethod WRITE setPasteMethod NOTIFY pasteMethodChanged)

public:
    SettingsModel(SettingsManager& settings, HotKeyManager* hotKeyManager);

    ShortcutRecorderModel* recorder() { return &m_recorder; }
    int hotkeyMode() const;
    void setHotkeyMode(int index);
    int pasteMethod() const;
    void setPasteMethod(int index);

Q_SIGNALS:
    void hotkeyModeChanged();
    void pasteMethodChanged();

private:
    SettingsManager& m_settings;
    ShortcutRecorderModel m_recorder;
};

} // namespace vocto
