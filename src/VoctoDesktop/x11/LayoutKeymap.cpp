#include "VoctoDesktop/x11/LayoutKeymap.h"

#include <xkbcommon/xkbcommon-x11.h>

namespace vocto::x11 {

namespace {

struct KeymapDeleter {
    void operator()(xkb_context* context) const { xkb_context_unref(context); }
    void operator()(xkb_keymap* keymap) const { xkb_keymap_unref(keymap); }
    void operator()(xkb_state* state) const { xkb_state_unref(state); }
};

template <typename T>
using Owned = std::unique_ptr<T, KeymapDeleter>;

/// Whether the level needs no modifier or Shift alone; other modifiers would change what else the key does.
std::optional<bool> shiftOf(
    xkb_keymap* keymap, xkb_keycode_t key, xkb_layout_index_t layout, xkb_level_index_t level, xkb_mod_mask_t shift)
{
    xkb_mod_mask_t masks[16];
    const auto count = xkb_keymap_key_get_mods_for_level(keymap, key, layout, level, masks, std::size(masks));
    std::optional<bool> result;
    for (std::size_t index = 0; index < count; ++index) {
        if (masks[index] == 0)
            return false;
        if (masks[index] == shift)
            result = true;
    }
    return result;
}

} // namespace

LayoutKeymap::LayoutKeymap(const Connection& connection)
{
    auto* const raw = connection.get();
    if (!xkb_x11_setup_xkb_extension(raw, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
            XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr))
        return;
    const Owned<xkb_context> context(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
    const auto device = xkb_x11_get_core_keyboard_device_id(raw);
    const Owned<xkb_keymap> keymap(
        context ? xkb_x11_keymap_new_from_device(context.get(), raw, device, XKB_KEYMAP_COMPILE_NO_FLAGS) : nullptr);
    const Owned<xkb_state> state(keymap ? xkb_x11_state_new_from_device(keymap.get(), raw, device) : nullptr);
    if (!state)
        return;
    const auto layout = xkb_state_serialize_layout(state.get(), XKB_STATE_LAYOUT_EFFECTIVE);
    const auto shift = xkb_mod_mask_t{1} << xkb_keymap_mod_get_index(keymap.get(), XKB_MOD_NAME_SHIFT);
    m_capsLockOn = xkb_state_mod_name_is_active(state.get(), XKB_MOD_NAME_CAPS, XKB_STATE_MODS_LOCKED) > 0;

    const auto last = std::min<xkb_keycode_t>(xkb_keymap_max_keycode(keymap.get()), 255);
    for (auto key = xkb_keymap_min_keycode(keymap.get()); key <= last; ++key) {
        // A key with fewer layouts than the current one wraps round to its first.
        const auto layouts = xkb_keymap_num_layouts_for_key(keymap.get(), key);
        if (layouts == 0)
            continue;
        const auto keyLayout = layout % layouts;
        const auto levels = xkb_keymap_num_levels_for_key(keymap.get(), key, keyLayout);
        for (xkb_level_index_t level = 0; level < levels; ++level) {
            const xkb_keysym_t* keysyms = nullptr;
            if (xkb_keymap_key_get_syms_by_level(keymap.get(), key, keyLayout, level, &keysyms) != 1)
                continue;
            if (level == 0)
                m_bareKeysyms.try_emplace(static_cast<std::uint8_t>(key), keysyms[0]);
            const auto shifted = shiftOf(keymap.get(), key, keyLayout, level, shift);
            if (shifted)
                m_keys.try_emplace(keysyms[0], LayoutKey{static_cast<std::uint8_t>(key), *shifted});
        }
    }
}

std::optional<LayoutKey> LayoutKeymap::find(std::uint32_t keysym) const
{
    if (const auto found = m_keys.find(keysym); found != m_keys.end())
        return found->second;
    return std::nullopt;
}

} // namespace vocto::x11

namespace vocto::x11 {

std::optional<std::uint32_t> LayoutKeymap::bareKeysym(std::uint8_t keycode) const
{
    if (const auto found = m_bareKeysyms.find(keycode); found != m_bareKeysyms.end())
        return found->second;
    return std::nullopt;
}

} // namespace vocto::x11
