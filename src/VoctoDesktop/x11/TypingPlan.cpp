#include "VoctoDesktop/x11/TypingPlan.h"

#include "VoctoKit/base/Error.h"

#include <QStringView>

#include <xkbcommon/xkbcommon.h>

#include <algorithm>

namespace vocto::x11 {

namespace {

constexpr std::uint32_t unicodeKeysyms = 0x01000000;

std::uint32_t keysymOf(char32_t character)
{
    if (character == '\n' || character == '\r')
        return returnKeysym;
    if (character == '\t')
        return tabKeysym;
    const auto keysym = xkb_utf32_to_keysym(character);
    return keysym != XKB_KEY_NoSymbol ? keysym : unicodeKeysyms | character;
}

} // namespace

std::vector<std::uint32_t> keysymsOf(const QString& text)
{
    const auto characters = text.toUcs4();
    std::vector<std::uint32_t> keysyms;
    keysyms.reserve(characters.size());
    for (qsizetype index = 0; index < characters.size(); ++index) {
        if (characters[index] == '\r' && index + 1 < characters.size() && characters[index + 1] == '\n')
            continue;
        keysyms.push_back(keysymOf(characters[index]));
    }
    return keysyms;
}

std::vector<std::uint32_t> enteredByCodePoint(
    const std::vector<std::uint32_t>& keysyms, std::uint32_t keysym, char32_t character)
{
    std::vector<std::uint32_t> entered;
    entered.reserve(keysyms.size());
    const auto digits = QString::number(static_cast<std::uint32_t>(character), 16);
    for (const auto each : keysyms) {
        if (each != keysym) {
            entered.push_back(each);
            continue;
        }
        entered.push_back(codePointEntry);
        for (const auto digit : digits)
            entered.push_back(digit.unicode());
        entered.push_back(' ');
    }
    return entered;
}

namespace {

/// Which level of a borrowed key a keysym goes on.
enum class Level { bare, shifted, either };

/// A terminal that reports the modifiers with each key (as xterm does for vim) makes a small letter typed with Shift a
/// capital: a letter that has a capital takes a key's bare level. The code point entry's "U" must come with Shift.
Level levelOf(std::uint32_t keysym, bool codePointStart)
{
    if (codePointStart)
        return Level::shifted;
    return xkb_keysym_to_upper(keysym) != keysym ? Level::bare : Level::either;
}

/// A batch being planned: its strokes name a keysym by its index until the keysyms are laid out on the slots.
class PlannedBatch {
public:
    explicit PlannedBatch(int slots)
        : m_slots(slots)
    {
    }

    /// Whether the batch can take that keysym too, with what it holds.
    bool takes(std::uint32_t keysym, Level level) const
    {
        auto bare = 0;
        auto shifted = 0;
        auto count = 0;
        bool known = false;
        for (std::size_t index = 0; index < m_keysyms.size(); ++index) {
            auto held = m_levels[index];
            if (m_keysyms[index] == keysym) {
                known = true;
                held = merged(held, level);
            }
            bare += held == Level::bare ? 1 : 0;
            shifted += held == Level::shifted ? 1 : 0;
            ++count;
        }
        if (!known) {
            bare += level == Level::bare ? 1 : 0;
            shifted += level == Level::shifted ? 1 : 0;
            ++count;
        }
        return count <= m_slots && bare <= (m_slots + 1) / 2 && shifted <= m_slots / 2;
    }

    void add(std::uint32_t keysym, Level level, bool control)
    {
        const auto found = std::ranges::find(m_keysyms, keysym);
        const auto index = found - m_keysyms.begin();
        if (found == m_keysyms.end()) {
            m_keysyms.push_back(keysym);
            m_levels.push_back(level);
        } else {
            m_levels[index] = merged(m_levels[index], level);
        }
        strokes.push_back({.borrowedSlot = static_cast<int>(index), .control = control});
    }

    /// Small letters on the bare levels, the code point entry's capital on the shifted ones, and everything else on
    /// the first free slots.
    TypingBatch laidOut() const
    {
        std::vector<int> slotOf(m_keysyms.size(), -1);
        std::vector<bool> taken(m_slots);
        int nextBare = 0;
        int nextShifted = 1;
        for (std::size_t index = 0; index < m_keysyms.size(); ++index) {
            if (m_levels[index] == Level::either)
                continue;
            auto& next = m_levels[index] == Level::bare ? nextBare : nextShifted;
            slotOf[index] = next;
            taken.at(next) = true;
            next += 2;
        }
        for (std::size_t index = 0; index < m_keysyms.size(); ++index) {
            if (m_levels[index] == Level::either) {
                slotOf[index] = static_cast<int>(std::ranges::find(taken, false) - taken.begin());
                taken.at(slotOf[index]) = true;
            }
        }
        TypingBatch batch;
        for (std::size_t index = 0; index < m_keysyms.size(); ++index) {
            const auto slot = static_cast<std::size_t>(slotOf[index]);
            if (batch.borrowedKeysyms.size() <= slot)
                batch.borrowedKeysyms.resize(slot + 1, XKB_KEY_NoSymbol);
            batch.borrowedKeysyms[slot] = m_keysyms[index];
        }
        batch.strokes = strokes;
        for (auto& stroke : batch.strokes)
            if (!stroke.layoutKey)
                stroke.borrowedSlot = slotOf.at(static_cast<std::size_t>(stroke.borrowedSlot));
        return batch;
    }

    std::vector<Stroke> strokes;

private:
    static Level merged(Level held, Level wanted) { return held == Level::either ? wanted : held; }

    int m_slots;
    std::vector<std::uint32_t> m_keysyms;
    std::vector<Level> m_levels;
};

} // namespace

std::vector<TypingBatch> planTyping(const std::vector<std::uint32_t>& keysyms, const LayoutLookup& lookup, int slots)
{
    std::vector<TypingBatch> batches;
    PlannedBatch batch(slots);
    bool enteringCodePoint = false;
    for (const auto keysym : keysyms) {
        const bool entry = keysym == codePointEntry;
        const auto typed = entry ? std::uint32_t{'U'} : keysym;
        // The code point's digits and the space that ends it come without Shift, whose release would end it early.
        const bool bareOnly = enteringCodePoint && !entry;
        if (entry)
            enteringCodePoint = true;
        else if (keysym == ' ')
            enteringCodePoint = false;
        const auto key = lookup ? lookup(typed) : std::nullopt;
        if (key && (entry ? key->shifted : !(bareOnly && key->shifted))) {
            batch.strokes.push_back({.layoutKey = key, .control = entry});
            continue;
        }
        const auto level = bareOnly ? Level::bare : levelOf(typed, entry);
        if (!batch.takes(typed, level)) {
            if (!PlannedBatch(slots).takes(typed, level))
                throw Error("The keyboard has no free key code to type characters that its layout lacks.");
            batches.push_back(batch.laidOut());
            batch = PlannedBatch(slots);
        }
        batch.add(typed, level, entry);
    }
    batches.push_back(batch.laidOut());
    return batches;
}

} // namespace vocto::x11
