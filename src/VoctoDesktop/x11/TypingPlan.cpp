#include "VoctoDesktop/x11/TypingPlan.h"

#include "VoctoKit/base/Error.h"

#include <QStringView>

#include <xkbcommon/xkbcommon.h>

#include <unordered_map>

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

std::vector<TypingBatch> planTyping(const std::vector<std::uint32_t>& keysyms, const LayoutLookup& lookup, int slots)
{
    std::vector<TypingBatch> batches(1);
    std::unordered_map<std::uint32_t, int> slotOf;
    // Makes room for that many more keysyms, in a new batch when this one is full.
    const auto makeRoom = [&](int count) {
        if (slots < count)
            throw Error("The keyboard has no free key code to type characters that its layout lacks.");
        if (std::ssize(batches.back().borrowedKeysyms) + count > slots) {
            batches.emplace_back();
            slotOf.clear();
        }
    };
    const auto lend = [&](std::uint32_t keysym) {
        auto& borrowed = batches.back().borrowedKeysyms;
        slotOf[keysym] = static_cast<int>(borrowed.size());
        borrowed.push_back(keysym);
        return static_cast<int>(borrowed.size()) - 1;
    };
    // A terminal that reports the modifiers with each key (as xterm does for vim) makes a small letter typed with
    // Shift a capital: a letter that has one takes a key's bare level. The shifted level it skips gets the capital of
    // the letter before, which the text may want too, or nothing.
    const auto lendBare = [&](std::uint32_t keysym) {
        const auto shiftedLevelNext = [&] { return batches.back().borrowedKeysyms.size() % 2 == 1; };
        const bool bareOnly = xkb_keysym_to_upper(keysym) != keysym;
        makeRoom(bareOnly && shiftedLevelNext() ? 2 : 1);
        if (bareOnly && shiftedLevelNext()) {
            auto& borrowed = batches.back().borrowedKeysyms;
            const auto capital = xkb_keysym_to_upper(borrowed.back());
            if (capital != borrowed.back() && !slotOf.contains(capital))
                lend(capital);
            else
                borrowed.push_back(XKB_KEY_NoSymbol);
        }
        return lend(keysym);
    };
    // A slot at a key's shifted level, as the code point entry needs; its bare level gets the small letter.
    const auto shiftedSlotOf = [&](std::uint32_t capital, std::uint32_t small) {
        if (const auto slot = slotOf.find(capital); slot != slotOf.end() && slot->second % 2 == 1)
            return slot->second;
        const auto bareLevelFree = [&] { return batches.back().borrowedKeysyms.size() % 2 == 0; };
        // A new batch has both levels of its first key free.
        makeRoom(bareLevelFree() || slots < 2 ? 2 : 1);
        if (bareLevelFree()) {
            const auto slot = static_cast<int>(batches.back().borrowedKeysyms.size());
            batches.back().borrowedKeysyms.push_back(small);
            slotOf.try_emplace(small, slot);
        }
        return lend(capital);
    };
    for (const auto keysym : keysyms) {
        if (keysym == codePointEntry) {
            const auto key = lookup ? lookup('U') : std::nullopt;
            // Lending may begin a new batch, which the stroke then belongs to.
            const auto stroke = key && key->shifted ? Stroke{.layoutKey = key, .control = true}
                                                    : Stroke{.borrowedSlot = shiftedSlotOf('U', 'u'), .control = true};
            batches.back().strokes.push_back(stroke);
            continue;
        }
        if (const auto key = lookup ? lookup(keysym) : std::nullopt) {
            batches.back().strokes.push_back({.layoutKey = key});
            continue;
        }
        const auto lent = slotOf.find(keysym);
        const auto slot = lent != slotOf.end() ? lent->second : lendBare(keysym);
        batches.back().strokes.push_back({.borrowedSlot = slot});
    }
    return batches;
}

} // namespace vocto::x11
