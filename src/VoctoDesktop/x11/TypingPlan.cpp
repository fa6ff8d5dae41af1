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

std::vector<TypingBatch> planTyping(const std::vector<std::uint32_t>& keysyms, const LayoutLookup& lookup, int slots)
{
    std::vector<TypingBatch> batches(1);
    std::unordered_map<std::uint32_t, int> slotOf;
    for (const auto keysym : keysyms) {
        if (const auto key = lookup ? lookup(keysym) : std::nullopt) {
            batches.back().strokes.push_back({.layoutKey = key});
            continue;
        }
        auto slot = slotOf.find(keysym);
        if (slot == slotOf.end()) {
            if (slots <= 0)
                throw Error("The keyboard has no free key code to type characters that its layout lacks.");
            if (std::ssize(batches.back().borrowedKeysyms) == slots) {
                batches.emplace_back();
                slotOf.clear();
            }
            auto& borrowed = batches.back().borrowedKeysyms;
            slot = slotOf.emplace(keysym, static_cast<int>(borrowed.size())).first;
            borrowed.push_back(keysym);
        }
        batches.back().strokes.push_back({.borrowedSlot = slot->second});
    }
    return batches;
}

} // namespace vocto::x11
