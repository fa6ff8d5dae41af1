// Presses keys into a wlroots compositor as the user's keyboard would:   sway-keys d<evdev> u<evdev> s<ms> ...
// A virtual keyboard with the US layout sends each key, modifiers included, as a key, followed by the modifier state
// that the key leaves, as a keyboard of the compositor's own does.
#include "VoctoDesktop/wayland/VirtualKeyboardProtocol.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

namespace {

using namespace vocto::wayland;

struct Globals {
    wl_registry* registry = nullptr;
    wl_proxy* seat = nullptr;
    wl_proxy* manager = nullptr;
};

void announce(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
{
    auto& globals = *static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals.seat)
        globals.seat = static_cast<wl_proxy*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, virtualKeyboardManagerInterface.name) == 0)
        globals.manager = static_cast<wl_proxy*>(wl_registry_bind(registry, name, &virtualKeyboardManagerInterface, 1));
}

void withdraw(void*, wl_registry*, uint32_t) {}

const wl_registry_listener registryListener = {announce, withdraw};

uint32_t milliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint32_t(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

} // namespace

int main(int argc, char** argv)
{
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "sway-keys: no Wayland display\n");
        return 2;
    }
    Globals globals;
    globals.registry = wl_display_get_registry(display);
    wl_registry_add_listener(globals.registry, &registryListener, &globals);
    wl_display_roundtrip(display);
    if (!globals.seat || !globals.manager) {
        std::fprintf(stderr, "sway-keys: the compositor offers no virtual keyboard\n");
        return 3;
    }
    wl_proxy* keyboard = wl_proxy_marshal_flags(
        globals.manager, ManagerRequest::createVirtualKeyboard, &virtualKeyboardInterface, 1, 0, globals.seat, nullptr);

    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const xkb_rule_names names{"evdev", "pc105", "us", "", ""};
    xkb_keymap* keymap = context ? xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS) : nullptr;
    if (!keymap) {
        std::fprintf(stderr, "sway-keys: no US keymap\n");
        return 4;
    }
    char* text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
    const size_t size = std::strlen(text) + 1;
    const int file = memfd_create("sway-keys-keymap", MFD_CLOEXEC);
    if (file < 0 || write(file, text, size) != ssize_t(size)) {
        std::fprintf(stderr, "sway-keys: cannot hand over the keymap\n");
        return 4;
    }
    std::free(text);
    wl_proxy_marshal_flags(
        keyboard, KeyboardRequest::keymap, nullptr, 1, 0, KeyboardRequest::xkbTextFormat, file, uint32_t(size));
    close(file);
    xkb_state* state = xkb_state_new(keymap);
    wl_display_roundtrip(display);
    // A new device loses its first key: wait a moment before the first.
    usleep(250 * 1000);

    int result = 0;
    for (int index = 1; index < argc; ++index) {
        const int value = std::atoi(argv[index] + 1);
        const char kind = argv[index][0];
        if (kind == 'd' || kind == 'u') {
            const bool down = kind == 'd';
            wl_proxy_marshal_flags(
                keyboard, KeyboardRequest::key, nullptr, 1, 0, milliseconds(), uint32_t(value), uint32_t(down));
            // XKB numbers keys 8 above evdev.
            if (xkb_state_update_key(state, xkb_keycode_t(value + 8), down ? XKB_KEY_DOWN : XKB_KEY_UP) != 0)
                wl_proxy_marshal_flags(keyboard, KeyboardRequest::modifiers, nullptr, 1, 0,
                    xkb_state_serialize_mods(state, XKB_STATE_MODS_DEPRESSED),
                    xkb_state_serialize_mods(state, XKB_STATE_MODS_LATCHED),
                    xkb_state_serialize_mods(state, XKB_STATE_MODS_LOCKED),
                    xkb_state_serialize_layout(state, XKB_STATE_LAYOUT_EFFECTIVE));
            wl_display_flush(display);
            usleep(20 * 1000);
        } else if (kind == 's') {
            wl_display_roundtrip(display);
            usleep(useconds_t(value) * 1000);
        } else {
            std::fprintf(stderr, "sway-keys: unknown step %s\n", argv[index]);
            result = 1;
            break;
        }
    }
    wl_display_roundtrip(display);
    wl_proxy_marshal_flags(keyboard, KeyboardRequest::destroy, nullptr, 1, WL_MARSHAL_FLAG_DESTROY);
    wl_proxy_destroy(globals.manager);
    wl_proxy_destroy(globals.seat);
    wl_registry_destroy(globals.registry);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    xkb_state_unref(state);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    return result;
}
