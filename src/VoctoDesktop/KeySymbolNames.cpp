#include "VoctoDesktop/KeySymbolNames.h"

#include <xkbcommon/xkbcommon.h>

#include <memory>

namespace vocto {

namespace {

/// Evdev codes are X key codes less eight.
constexpr int xkbOffset = 8;

struct Deleter {
    void operator()(xkb_context* context) const { xkb_context_unref(context); }
    void operator()(xkb_keymap* keymap) const { xkb_keymap_unref(keymap); }
};

} // namespace

QString usKeySymbolName(int evdevCode)
{
    static const auto keymap = [] {
        const std::unique_ptr<xkb_context, Deleter> context(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
        const xkb_rule_names names{
            .rules = nullptr, .model = "pc105", .layout = "us", .variant = nullptr, .options = nullptr};
        return std::unique_ptr<xkb_keymap, Deleter>(
            context ? xkb_keymap_new_from_names(context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS) : nullptr);
    }();
    if (!keymap)
        return {};
    const xkb_keysym_t* symbols = nullptr;
    if (xkb_keymap_key_get_syms_by_level(keymap.get(), xkb_keycode_t(evdevCode + xkbOffset), 0, 0, &symbols) < 1)
        return {};
    char name[64];
    return xkb_keysym_get_name(symbols[0], name, sizeof name) > 0 ? QString::fromLatin1(name) : QString();
}

} // namespace vocto
