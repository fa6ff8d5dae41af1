#pragma once

#include "VoctoDesktop/Clipboard.h"
#include "VoctoDesktop/KeyboardOutput.h"
#include "VoctoKit/data/SettingsManager.h"

namespace vocto {

/// Puts a finished text into the program that has the focus, as if the user had pasted or typed it.
class PasteManager final {
public:
    PasteManager(SettingsManager& settings, Clipboard& clipboard, KeyboardOutput& keyboard);

    /// Inserts the text by the chosen paste method. An empty text inserts nothing and leaves the clipboard alone.
    Task<> paste(QString text);

private:
    Task<> insert(QString text);
    /// The keys of the hotkey, which must be up before anything we press reaches the program in front.
    std::vector<int> hotkeyKeys() const;

    SettingsManager& m_settings;
    Clipboard& m_clipboard;
    KeyboardOutput& m_keyboard;
    /// Settled when the latest paste is done: one paste at a time, in the order of the texts.
    std::optional<Promise<>> m_latest;
};

} // namespace vocto
