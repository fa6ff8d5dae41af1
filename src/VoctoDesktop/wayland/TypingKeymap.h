#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace vocto::wayland {

/// Part of a text typed on a keymap of its own, in which each key gives one of the part's characters.
struct TypedRun {
    /// The keymap in XKB's text form.
    QByteArray keymap;
    /// The keys to tap, by evdev code, one a character, in the text's order.
    std::vector<int> keys;
};

/// The most characters that one keymap holds: the keys that X programs can see too, whose codes stay below 256.
inline constexpr int keysPerKeymap = 247;

/// The text as runs of key taps, each on a keymap that holds every character of its run, so that every character
/// arrives as it is whatever the user's layout. A line break is Return and a tab is Tab; other control characters
/// are left out.
std::vector<TypedRun> planTyping(const QString& text);

/// The US layout, with the modifiers, for pressing a shortcut.
QByteArray usKeymap();

} // namespace vocto::wayland
