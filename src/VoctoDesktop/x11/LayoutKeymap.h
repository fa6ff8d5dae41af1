#pragma once

#include "VoctoDesktop/x11/Connection.h"
#include "VoctoDesktop/x11/TypingPlan.h"

#include <unordered_map>

namespace vocto::x11 {

/// Which key of the current layout gives each keysym, bare or with Shift, as the server's keymap has it now.
class LayoutKeymap {
public:
    explicit LayoutKeymap(const Connection& connection);

    std::optional<LayoutKey> find(std::uint32_t keysym) const;
    /// What the key gives with no modifier.
    std::optional<std::uint32_t> bareKeysym(std::uint8_t keycode) const;
    bool isCapsLockOn() const { return m_capsLockOn; }

private:
    std::unordered_map<std::uint32_t, LayoutKey> m_keys;
    std::unordered_map<std::uint8_t, std::uint32_t> m_bareKeysyms;
    bool m_capsLockOn = false;
};

} // namespace vocto::x11
