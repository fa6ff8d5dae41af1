#pragma once

#include "VoctoDesktop/x11/Connection.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vocto::x11 {

/// Lends spare key codes to other keysyms, and gives them back. Each change is a single request over the range from
/// the lowest to the highest of the keys: each makes every program on the desktop fetch the keymap anew. The keys in
/// between keep what the server has for them at that moment, so a layout that the user chooses meanwhile stays.
class KeySymsTable {
public:
    KeySymsTable(const Connection& connection, const std::vector<xcb_keycode_t>& keys);

    bool isValid() const { return !m_original.empty(); }
    /// Gives the keys two keysyms each, the second with Shift; a key without a second gets its first twice, and one
    /// beyond the keysyms its own again. The other keys keep what they have.
    void lend(const std::vector<xcb_keycode_t>& keys, const std::vector<std::uint32_t>& keysyms);
    /// Gives back what is still lent. A key that the keymap has changed since, as a new layout does, keeps its new
    /// meaning.
    void restore();

private:
    using Entry = std::vector<std::uint8_t>;

    /// Each key's entry as the server has it now: a header, then the keysyms.
    std::optional<std::vector<Entry>> read() const;
    void send(const std::vector<Entry>& entries) const;

    const Connection& m_connection;
    xcb_keycode_t m_first = 0;
    std::uint8_t m_count = 0;
    /// What the keys had before we lent them.
    std::vector<Entry> m_original;
    /// What we lent them, where we did.
    std::vector<std::optional<Entry>> m_lent;
};

} // namespace vocto::x11
