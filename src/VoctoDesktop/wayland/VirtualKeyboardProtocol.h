#pragma once

#include <wayland-client-core.h>

namespace vocto::wayland {

/// The wire description of the virtual keyboard that wlroots compositors offer ("zwp_virtual_keyboard_manager_v1"):
/// a keyboard of the seat whose keymap and keys the client sends.
extern const wl_interface virtualKeyboardManagerInterface;
extern const wl_interface virtualKeyboardInterface;

/// Request numbers of the two interfaces.
namespace ManagerRequest {
inline constexpr unsigned createVirtualKeyboard = 0;
}
namespace KeyboardRequest {
inline constexpr unsigned keymap = 0;
inline constexpr unsigned key = 1;
inline constexpr unsigned modifiers = 2;
inline constexpr unsigned destroy = 3;
/// The keymap's format: XKB's text form.
inline constexpr unsigned xkbTextFormat = 1;
} // namespace KeyboardRequest

} // namespace vocto::wayland
