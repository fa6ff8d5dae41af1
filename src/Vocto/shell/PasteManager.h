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
    /// A text that goes into the same window as the one before it starts with a space, unless either already has
    /// white space, a line break for one, where they meet.
    Task<> paste(QString text);

private:
    /// Where a text went, and how it ended.
    struct Insertion {
        std::optional<std::uint64_t> window;
        QChar lastCharacter;
    };

    Task<> insert(QString text);
    bool followsOnFromPrevious(const std::optional<std::uint64_t>& window, const QString& text) const;
    /// The keys of the hotkey, which must be up before anything we press reaches the program in front.
    std::vector<int> hotkeyKeys() const;

    SettingsManager& m_settings;
    Clipboard& m_clipboard;
    KeyboardOutput& m_keyboard;
    /// Settled when the latest paste is done: one paste at a time, in the order of the texts.
    std::optional<Promise<>> m_latest;
    /// None before the first text, and after one that may not have arrived whole.
    std::optional<Insertion> m_previous;
};

} // namespace vocto
