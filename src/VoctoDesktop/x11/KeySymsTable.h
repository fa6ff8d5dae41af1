#pragma once

#include "VoctoDesktop/x11/Connection.h"

#include <cstdint>
#include <vector>

namespace vocto::x11 {

/// The keymap's keysyms for a range of key codes, as the server keeps them, so that some of them can be lent to
/// other characters in a single request and the whole range be put back as it was. One request matters: each makes
/// every program on the desktop fetch the keymap anew.
class KeySymsTable {
public:
    /// The range from the lowest to the highest of the keys.
    KeySymsTable(const Connection& connection, const std::vector<xcb_keycode_t>& keys);

    bool isValid() const { return !m_original.empty(); }
    /// Gives the keys two keysyms each, the second with Shift; a key without a second gets its first twice, and one
    /// beyond the keysyms its own again. The other keys keep what they have.
    void lend(const std::vector<xcb_keycode_t>& keys, const std::vector<std::uint32_t>& keysyms);
    void restore();

private:
    using Entry = std::vector<std::uint8_t>;

    void send() const;

    const Connection& m_connection;
    xcb_keycode_t m_first = 0;
    /// Each key's entry as the server has it: a header, then the keysyms.
    std::vector<Entry> m_original;
    std::vector<Entry> m_current;
};

} // namespace vocto::x11
