#include "VoctoDesktop/wayland/VirtualKeyboardProtocol.h"

#include <wayland-client-protocol.h>

namespace vocto::wayland {

namespace {

// Signatures: o an object, n a new object, u an unsigned number, h a file descriptor.
const wl_interface* const createTypes[] = {&wl_seat_interface, &virtualKeyboardInterface};
const wl_interface* const noTypes[] = {nullptr, nullptr, nullptr, nullptr};

const wl_message managerRequests[] = {
    {"create_virtual_keyboard", "on", const_cast<const wl_interface**>(createTypes)},
};

const wl_message keyboardRequests[] = {
    {"keymap", "uhu", const_cast<const wl_interface**>(noTypes)},
    {"key", "uuu", const_cast<const wl_interface**>(noTypes)},
    {"modifiers", "uuuu", const_cast<const wl_interface**>(noTypes)},
    {"destroy", "", const_cast<const wl_interface**>(noTypes)},
};

} // namespace

const wl_interface virtualKeyboardManagerInterface = {
    "zwp_virtual_keyboard_manager_v1", 1, 1, managerRequests, 0, nullptr};
const wl_interface virtualKeyboardInterface = {"zwp_virtual_keyboard_v1", 1, 4, keyboardRequests, 0, nullptr};

} // namespace vocto::wayland
