#pragma once

#include <QFlags>

#include <cstdint>
#include <optional>

namespace vocto {

/// The modifiers of a shortcut, by their meaning rather than by the keys that make them on one keyboard.
enum class Modifier : std::uint8_t { shift = 1, control = 2, alt = 4, super = 8 };
Q_DECLARE_FLAGS(Modifiers, Modifier)
Q_DECLARE_OPERATORS_FOR_FLAGS(Modifiers)

/// A key by its position on the keyboard, as the kernel numbers it, with the modifiers held with it.
struct KeyCombination {
    int evdevCode = 0;
    Modifiers modifiers;

    bool operator==(const KeyCombination&) const = default;
};

/// The stored form of a shortcut is a virtual key code and a modifier mask of the keyboard event flags.
namespace VirtualKeys {

inline constexpr std::uint64_t shiftFlag = 0x20000;
inline constexpr std::uint64_t controlFlag = 0x40000;
inline constexpr std::uint64_t altFlag = 0x80000;
inline constexpr std::uint64_t superFlag = 0x100000;

/// The key at that position, or none for a code that no key of ours has.
std::optional<int> evdevCode(int virtualKeyCode);
/// The stored code of the key at that position, or none for a key that the stored form cannot name.
std::optional<int> virtualKeyCode(int evdevCode);
/// The modifiers of a stored mask; bits beyond the four are ignored.
Modifiers modifiers(std::uint64_t mask);

} // namespace VirtualKeys

} // namespace vocto
