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

std::vector<std::uint8_t> lentEntry(std::uint32_t first, std::uint32_t second)
{
    const xcb_xkb_key_sym_map_t header{{twoLevelType, twoLevelType, twoLevelType, twoLevelType}, 1, 2, 2};
    const std::uint32_t pair[] = {first, second};
    std::vector<std::uint8_t> entry(sizeof(header) + sizeof(pair));
    std::memcpy(entry.data(), &header, sizeof(header));
    std::memcpy(entry.data() + sizeof(header), pair, sizeof(pair));
    return entry;
}

} // namespace

KeySymsTable::KeySymsTable(const Connection& connection, const std::vector<xcb_keycode_t>& keys)
    : m_connection(connection)
{
    if (keys.empty())
        return;
    const auto [lowest, highest] = std::ranges::minmax(keys);
    m_first = lowest;
    m_count = static_cast<std::uint8_t>(highest - lowest + 1);
    auto* const raw = connection.get();
    reply(xcb_xkb_use_extension_reply(raw, xcb_xkb_use_extension(raw, 1, 0), nullptr));
    if (auto entries = read()) {
        m_original = std::move(*entries);
        m_lent.resize(m_original.size());
    }
}

std::optional<std::vector<KeySymsTable::Entry>> KeySymsTable::read() const
{
    auto* const raw = m_connection.get();
    const auto answer = reply(xcb_xkb_get_map_reply(raw,
        xcb_xkb_get_map(raw, XCB_XKB_ID_USE_CORE_KBD, 0, XCB_XKB_MAP_PART_KEY_SYMS, 0, 0, m_first, m_count, 0, 0, 0, 0,
            0, 0, 0, 0, 0, 0, 0),
        nullptr));
    if (!answer || answer->firstKeySym != m_first || answer->nKeySyms != m_count)
        return std::nullopt;
    std::vector<Entry> entries;
    const auto* entry = static_cast<const std::uint8_t*>(xcb_xkb_get_map_map(answer.get()));
    for (int key = 0; key < m_count; ++key) {
        const auto size = entrySize(entry);
        entries.emplace_back(entry, entry + size);
        entry += size;
    }
    return entries;
}

void KeySymsTable::lend(const std::vector<xcb_keycode_t>& keys, const std::vector<std::uint32_t>& keysyms)
{
    if (!isValid())
        return;
    auto entries = read().value_or(m_original);
    for (std::size_t index = 0; index < keys.size(); ++index) {
        const auto key = static_cast<std::size_t>(keys[index] - m_first);
        const auto slot = index * 2;
        auto& lent = m_lent.at(key);
        if (slot >= keysyms.size()) {
            // Ours to give back now, unless the keymap changed it meanwhile.
            if (lent && entries.at(key) == *lent)
                entries.at(key) = m_original.at(key);
            lent.reset();
            continue;
        }
        lent = lentEntry(keysyms[slot], keysyms[std::min(slot + 1, keysyms.size() - 1)]);
        entries.at(key) = *lent;
    }
    send(entries);
}

void KeySymsTable::restore()
{
    if (!isValid() || std::ranges::none_of(m_lent, [](const auto& lent) { return lent.has_value(); }))
        return;
    auto entries = read();
    if (!entries)
        return;
    for (std::size_t key = 0; key < m_lent.size(); ++key) {
        if (m_lent[key] && entries->at(key) == *m_lent[key])
            entries->at(key) = m_original[key];
        m_lent[key].reset();
    }
    send(*entries);
}

void KeySymsTable::send(const std::vector<Entry>& entries) const
{
    std::vector<std::uint8_t> bytes;
    for (const auto& entry : entries)
        bytes.insert(bytes.end(), entry.begin(), entry.end());
    const auto count = static_cast<std::uint8_t>(entries.size());
    const auto totalSyms =
        static_cast<std::uint16_t>((bytes.size() - (count * sizeof(xcb_xkb_key_sym_map_t))) / keysymSize);
    const auto* setup = xcb_get_setup(m_connection.get());
    xcb_xkb_set_map(m_connection.get(), XCB_XKB_ID_USE_CORE_KBD, XCB_XKB_MAP_PART_KEY_SYMS, 0, setup->min_keycode,
        setup->max_keycode, 0, 0, m_first, count, totalSyms, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        bytes.data());
    m_connection.sync();
}

} // namespace vocto::x11
