#pragma once

#include "VoctoDesktop/Keys.h"
#include "VoctoDesktop/x11/Connection.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace vocto::x11 {

/// The server's keysyms for each key code and its eight modifier rows, read once.
class CoreKeymap {
public:
    explicit CoreKeymap(const Connection& connection);

    /// The modifier bits that the keys of that meaning set: Alt and Super depend on the keymap.
    std::uint16_t mask(Modifiers modifiers) const;
    std::uint16_t numLockMask() const { return rowOf(numLockKeysyms); }
    /// Every key code that sets a modifier, Caps Lock's and Num Lock's excepted.
    std::vector<xcb_keycode_t> modifierKeys() const;
    /// Key codes without any keysym, free to borrow.
    std::vector<xcb_keycode_t> spareKeys() const;

    static xcb_keycode_t keycode(int evdevCode) { return static_cast<xcb_keycode_t>(evdevCode + 8); }

private:
    static constexpr std::array<std::uint32_t, 2> altKeysyms{0xffe9, 0xffea}; // Alt_L, Alt_R
    static constexpr std::array<std::uint32_t, 2> superKeysyms{0xffeb, 0xffec}; // Super_L, Super_R
    static constexpr std::array<std::uint32_t, 1> numLockKeysyms{0xff7f};

    std::uint16_t rowOf(std::span<const std::uint32_t> keysyms) const;
    /// A keymap without such keys still gets the usual bit.
    std::uint16_t rowOr(std::span<const std::uint32_t> keysyms, std::uint16_t usual) const;
    bool hasKeysym(xcb_keycode_t code, std::span<const std::uint32_t> keysyms) const;

    xcb_keycode_t m_minimum = 8;
    xcb_keycode_t m_maximum = 255;
    int m_keysymsPerCode = 0;
    std::vector<std::uint32_t> m_keysyms;
    int m_codesPerModifier = 0;
    std::vector<xcb_keycode_t> m_modifierCodes;
};

} // namespace vocto::x11
