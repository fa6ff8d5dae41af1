#include "VoctoDesktop/x11/KeySymsTable.h"

#include "VoctoDesktop/x11/Xkb.h"

#include <algorithm>
#include <cstring>

namespace vocto::x11 {

namespace {

constexpr std::uint8_t twoLevelType = 1;
constexpr std::size_t keysymSize = sizeof(std::uint32_t);

std::size_t entrySize(const std::uint8_t* entry)
{
    xcb_xkb_key_sym_map_t header;
    std::memcpy(&header, entry, sizeof(header));
    return sizeof(header) + (header.nSyms * keysymSize);
}

} // namespace

KeySymsTable::KeySymsTable(const Connection& connection, const std::vector<xcb_keycode_t>& keys)
    : m_connection(connection)
{
    if (keys.empty())
        return;
    const auto [lowest, highest] = std::ranges::minmax(keys);
    m_first = lowest;
    const auto count = static_cast<std::uint8_t>(highest - lowest + 1);
    auto* const raw = connection.get();
    const auto answer = reply(xcb_xkb_get_map_reply(raw,
        xcb_xkb_get_map(raw, XCB_XKB_ID_USE_CORE_KBD, 0, XCB_XKB_MAP_PART_KEY_SYMS, 0, 0, m_first, count, 0, 0, 0, 0, 0,
            0, 0, 0, 0, 0, 0),
        nullptr));
    if (!answer || answer->nKeySyms != count)
        return;
    const auto* entry = static_cast<const std::uint8_t*>(xcb_xkb_get_map_map(answer.get()));
    for (int key = 0; key < count; ++key) {
        const auto size = entrySize(entry);
        m_original.emplace_back(entry, entry + size);
        entry += size;
    }
    m_current = m_original;
}

void KeySymsTable::lend(const std::vector<xcb_keycode_t>& keys, const std::vector<std::uint32_t>& keysyms)
{
    for (std::size_t index = 0; index < keys.size(); ++index) {
        const auto key = static_cast<std::size_t>(keys[index] - m_first);
        const auto slot = index * 2;
        if (slot >= keysyms.size()) {
            m_current.at(key) = m_original.at(key);
            continue;
        }
        const xcb_xkb_key_sym_map_t header{{twoLevelType, twoLevelType, twoLevelType, twoLevelType}, 1, 2, 2};
        const std::uint32_t pair[] = {keysyms[slot], keysyms[std::min(slot + 1, keysyms.size() - 1)]};
        auto& entry = m_current.at(key);
        entry.resize(sizeof(header) + sizeof(pair));
        std::memcpy(entry.data(), &header, sizeof(header));
        std::memcpy(entry.data() + sizeof(header), pair, sizeof(pair));
    }
    send();
}

void KeySymsTable::restore()
{
    m_current = m_original;
    send();
}

void KeySymsTable::send() const
{
    std::vector<std::uint8_t> entries;
    for (const auto& entry : m_current)
        entries.insert(entries.end(), entry.begin(), entry.end());
    const auto count = static_cast<std::uint8_t>(m_current.size());
    const auto totalSyms =
        static_cast<std::uint16_t>((entries.size() - (count * sizeof(xcb_xkb_key_sym_map_t))) / keysymSize);
    const auto* setup = xcb_get_setup(m_connection.get());
    xcb_xkb_set_map(m_connection.get(), XCB_XKB_ID_USE_CORE_KBD, XCB_XKB_MAP_PART_KEY_SYMS, 0, setup->min_keycode,
        setup->max_keycode, 0, 0, m_first, count, totalSyms, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        entries.data());
    m_connection.sync();
}

} // namespace vocto::x11
