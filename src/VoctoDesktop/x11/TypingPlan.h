#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vocto::x11 {

/// A key of the layout, and whether Shift goes with it.
struct LayoutKey {
    std::uint8_t keycode = 0;
    bool shifted = false;

    bool operator==(const LayoutKey&) const = default;
};

/// One key press of a typed text: a key of the layout, or a slot among the keysyms lent to spare key codes.
struct Stroke {
    std::optional<LayoutKey> layoutKey;
    int borrowedSlot = -1;
    /// Pressed with Ctrl held as well.
    bool control = false;

    bool operator==(const Stroke&) const = default;
};

/// What the slots stand for while the batch's strokes are typed.
struct TypingBatch {
    std::vector<std::uint32_t> borrowedKeysyms;
    std::vector<Stroke> strokes;
};

inline constexpr std::uint32_t returnKeysym = 0xff0d;
inline constexpr std::uint32_t tabKeysym = 0xff09;
/// The tab character itself rather than the Tab key, which moves the focus out of a browser's text area.
inline constexpr std::uint32_t tabCharacterKeysym = 0x0100'0009;

/// Not a keysym: Ctrl+Shift+U, with which the input methods of GTK and IBus begin a character given by its code point
/// in hexadecimal. The key's keysym at its shifted level must be "U".
inline constexpr std::uint32_t codePointEntry = 0x2000'0000;

/// The keysyms of a text, one for each character; a line break is one Return, whether it is CR, LF or CR LF, and a
/// tab is the Tab key.
std::vector<std::uint32_t> keysymsOf(const QString& text);

/// The keysyms with each `keysym` replaced by the keys that enter `character` by its code point: the start, its
/// hexadecimal digits and a space that ends the entry.
std::vector<std::uint32_t> enteredByCodePoint(
    const std::vector<std::uint32_t>& keysyms, std::uint32_t keysym, char32_t character);

using LayoutLookup = std::function<std::optional<LayoutKey>(std::uint32_t keysym)>;

/// Splits typing into batches, each of which lends at most `slots` keysyms to spare key codes, an even slot being a
/// key's bare level and an odd one its shifted level. Characters that the layout has take its keys; with no lookup,
/// every character is borrowed. Throws Error when a character needs a key code and none is free.
std::vector<TypingBatch> planTyping(const std::vector<std::uint32_t>& keysyms, const LayoutLookup& lookup, int slots);

} // namespace vocto::x11
