#include "VoctoDesktop/x11/CoreKeymap.h"

#include <algorithm>

namespace vocto::x11 {

namespace {

constexpr int lockRow = 1;

} // namespace

CoreKeymap::CoreKeymap(const Connection& connection)
{
    auto* const raw = connection.get();
    const auto* setup = xcb_get_setup(raw);
    m_minimum = setup->min_keycode;
    m_maximum = setup->max_keycode;
    const auto count = static_cast<std::uint8_t>(m_maximum - m_minimum + 1);
    if (const auto mapping =
            reply(xcb_get_keyboard_mapping_reply(raw, xcb_get_keyboard_mapping(raw, m_minimum, count), nullptr))) {
        m_keysymsPerCode = mapping->keysyms_per_keycode;
        const auto* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
        m_keysyms.assign(keysyms, keysyms + xcb_get_keyboard_mapping_keysyms_length(mapping.get()));
    }
    if (const auto modifiers = reply(xcb_get_modifier_mapping_reply(raw, xcb_get_modifier_mapping(raw), nullptr))) {
        m_codesPerModifier = modifiers->keycodes_per_modifier;
        const auto* codes = xcb_get_modifier_mapping_keycodes(modifiers.get());
        m_modifierCodes.assign(codes, codes + xcb_get_modifier_mapping_keycodes_length(modifiers.get()));
    }
}

std::uint16_t CoreKeymap::mask(Modifiers modifiers) const
{
    std::uint16_t result = 0;
    if (modifiers & Modifier::shift)
        result |= XCB_MOD_MASK_SHIFT;
    if (modifiers & Modifier::control)
        result |= XCB_MOD_MASK_CONTROL;
    if (modifiers & Modifier::alt)
        result |= rowOr(altKeysyms, XCB_MOD_MASK_1);
    if (modifiers & Modifier::super)
        result |= rowOr(superKeysyms, XCB_MOD_MASK_4);
    return result;
}

std::vector<xcb_keycode_t> CoreKeymap::modifierKeys() const
{
    std::vector<xcb_keycode_t> keys;
    for (int row = 0; row < 8; ++row) {
        if (row == lockRow)
            continue;
        for (int column = 0; column < m_codesPerModifier; ++column) {
            const auto code = m_modifierCodes[(row * m_codesPerModifier) + column];
            if (code != 0 && !hasKeysym(code, numLockKeysyms) && std::ranges::find(keys, code) == keys.end())
                keys.push_back(code);
        }
    }
    return keys;
}

std::vector<xcb_keycode_t> CoreKeymap::spareKeys() const
{
    std::vector<xcb_keycode_t> keys;
    if (m_keysymsPerCode == 0)
        return keys;
    for (int code = m_minimum; code <= m_maximum; ++code) {
        const auto first = m_keysyms.begin() + ((code - m_minimum) * m_keysymsPerCode);
        if (first + m_keysymsPerCode <= m_keysyms.end()
            && std::all_of(first, first + m_keysymsPerCode, [](auto keysym) { return keysym == 0; }))
            keys.push_back(static_cast<xcb_keycode_t>(code));
    }
    return keys;
}

std::uint16_t CoreKeymap::rowOf(std::span<const std::uint32_t> keysyms) const
{
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < m_codesPerModifier; ++column)
            if (const auto code = m_modifierCodes[(row * m_codesPerModifier) + column];
                code != 0 && hasKeysym(code, keysyms))
                return static_cast<std::uint16_t>(1U << row);
    return 0;
}

std::uint16_t CoreKeymap::rowOr(std::span<const std::uint32_t> keysyms, std::uint16_t usual) const
{
    const auto row = rowOf(keysyms);
    return row != 0 ? row : usual;
}

bool CoreKeymap::hasKeysym(xcb_keycode_t code, std::span<const std::uint32_t> keysyms) const
{
    if (code < m_minimum || code > m_maximum || m_keysymsPerCode == 0)
        return false;
    const auto first = m_keysyms.begin() + ((code - m_minimum) * m_keysymsPerCode);
    return std::any_of(first, first + m_keysymsPerCode,
        [&](auto keysym) { return std::ranges::find(keysyms, keysym) != keysyms.end(); });
}

} // namespace vocto::x11
