#include "VoctoDesktop/x11/TypingPlan.h"

#include "support/Testing.h"

#include <xkbcommon/xkbcommon.h>

namespace vocto::x11 {
namespace {

TEST(TypingPlanTest, keysymsAreWholeCharactersAndOneReturnPerLineBreak)
{
    EXPECT_EQ(keysymsOf("a\r\nб\n\r😀"),
        (std::vector<std::uint32_t>{'a', returnKeysym, 0x6c2, returnKeysym, returnKeysym, 0x100'0000 | 0x1F600}));
}

TEST(TypingPlanTest, layoutKeysFirstAndBorrowedKeysInBatches)
{
    // A layout with "a" bare and "A" shifted on key 38, and nothing else.
    const LayoutLookup layout = [](std::uint32_t keysym) -> std::optional<LayoutKey> {
        if (keysym == 'a' || keysym == 'A')
            return LayoutKey{38, keysym == 'A'};
        return std::nullopt;
    };
    const auto batches = planTyping({'a', '1', 'A', '2', '1', '3', '2'}, layout, 2);

    ASSERT_EQ(batches.size(), 2U);
    EXPECT_EQ(batches[0].borrowedKeysyms, (std::vector<std::uint32_t>{'1', '2'}));
    EXPECT_EQ(batches[0].strokes,
        (std::vector<Stroke>{{.layoutKey = LayoutKey{38, false}}, {.borrowedSlot = 0},
            {.layoutKey = LayoutKey{38, true}}, {.borrowedSlot = 1}, {.borrowedSlot = 0}}));
    // The next batch starts afresh: "2" was mapped before but its key code may now mean "3"'s neighbour.
    EXPECT_EQ(batches[1].borrowedKeysyms, (std::vector<std::uint32_t>{'3', '2'}));
    EXPECT_EQ(batches[1].strokes, (std::vector<Stroke>{{.borrowedSlot = 0}, {.borrowedSlot = 1}}));
}

TEST(TypingPlanTest, aSmallLetterIsNeverLentAtTheShiftedLevel)
{
    const struct {
        const char* text;
        std::vector<std::uint32_t> lent;
    } cases[] = {
        // Capitals and what has no case fill the shifted levels, and then what is free.
        {"ab", {'a', XKB_KEY_NoSymbol, 'b'}},
        {"aAb", {'a', 'A', 'b'}},
        {"1b", {'b', '1'}},
        {"a1B!", {'a', '1', 'B', '!'}},
        {"12a", {'a', '1', '2'}},
        {"їЖж", {XKB_KEY_Ukrainian_yi, XKB_KEY_Cyrillic_ZHE, XKB_KEY_Cyrillic_zhe}},
    };
    for (const auto& [text, lent] : cases) {
        const auto batches = planTyping(keysymsOf(QString::fromUtf8(text)), {}, 8);
        ASSERT_EQ(batches.size(), 1U) << text;
        EXPECT_EQ(batches[0].borrowedKeysyms, lent) << text;
        for (const auto& stroke : batches[0].strokes)
            if (stroke.borrowedSlot % 2 == 1)
                EXPECT_EQ(xkb_keysym_to_upper(lent.at(stroke.borrowedSlot)), lent.at(stroke.borrowedSlot)) << text;
    }
}

TEST(TypingPlanTest, withoutALayoutEveryCharacterIsBorrowed)
{
    const auto batches = planTyping(keysymsOf("aa"), {}, 4);
    ASSERT_EQ(batches.size(), 1U);
    EXPECT_EQ(batches[0].borrowedKeysyms, (std::vector<std::uint32_t>{'a'}));
    EXPECT_EQ(batches[0].strokes, (std::vector<Stroke>{{.borrowedSlot = 0}, {.borrowedSlot = 0}}));
}

TEST(TypingPlanTest, aTabEnteredByCodePointIsCtrlShiftUNineSpace)
{
    EXPECT_EQ(enteredByCodePoint(keysymsOf("a\tb"), tabKeysym, U'\t'),
        (std::vector<std::uint32_t>{'a', codePointEntry, '9', ' ', 'b'}));

    // With "U" on the layout, its own key, shifted, with Ctrl.
    const LayoutLookup latin = [](std::uint32_t keysym) -> std::optional<LayoutKey> {
        if (keysym == 'u' || keysym == 'U')
            return LayoutKey{30, keysym == 'U'};
        return std::nullopt;
    };
    const auto onLatin = planTyping({codePointEntry}, latin, 4);
    ASSERT_EQ(onLatin.size(), 1U);
    EXPECT_EQ(onLatin[0].strokes, (std::vector<Stroke>{{.layoutKey = LayoutKey{30, true}, .control = true}}));

    // Without it, "U" is lent at a key's shifted level, and the digits and the space that ends the entry at bare
    // levels: Shift let go within the entry ends it early.
    const auto borrowed = planTyping(enteredByCodePoint(keysymsOf("1\t2"), tabKeysym, U'\t'), {}, 8);
    ASSERT_EQ(borrowed.size(), 1U);
    EXPECT_EQ(borrowed[0].borrowedKeysyms, (std::vector<std::uint32_t>{'9', 'U', ' ', '1', '2'}));
    EXPECT_EQ(borrowed[0].strokes,
        (std::vector<Stroke>{{.borrowedSlot = 3}, {.borrowedSlot = 1, .control = true}, {.borrowedSlot = 0},
            {.borrowedSlot = 2}, {.borrowedSlot = 4}}));

    // So they are lent even where the layout has them shifted; after the entry, the layout's keys serve again.
    const LayoutLookup shiftedDigits = [](std::uint32_t keysym) -> std::optional<LayoutKey> {
        if (keysym == '9' || keysym == 'U')
            return LayoutKey{18, true};
        return std::nullopt;
    };
    const auto entered = planTyping({'1', '2', codePointEntry, '9', ' ', '9'}, shiftedDigits, 8);
    ASSERT_EQ(entered.size(), 1U);
    EXPECT_EQ(entered[0].borrowedKeysyms, (std::vector<std::uint32_t>{'9', '1', ' ', '2'}));
    EXPECT_EQ(entered[0].strokes,
        (std::vector<Stroke>{{.borrowedSlot = 1}, {.borrowedSlot = 3},
            {.layoutKey = LayoutKey{18, true}, .control = true}, {.borrowedSlot = 0}, {.borrowedSlot = 2},
            {.layoutKey = LayoutKey{18, true}}}));

    // A batch is full when its bare levels or its shifted ones run out, or all of its slots.
    const auto full = planTyping({'a', '1', 'b', codePointEntry, '9', ' '}, {}, 4);
    ASSERT_EQ(full.size(), 2U);
    EXPECT_EQ(full[0].borrowedKeysyms, (std::vector<std::uint32_t>{'a', 'U', 'b', '1'}));
    EXPECT_EQ(full[1].borrowedKeysyms, (std::vector<std::uint32_t>{'9', XKB_KEY_NoSymbol, ' '}));
    EXPECT_EQ(full[1].strokes, (std::vector<Stroke>{{.borrowedSlot = 0}, {.borrowedSlot = 2}}));
}

TEST(TypingPlanTest, failsWhenNoKeyCodeIsFree)
{
    EXPECT_THAT(failureOf([] { planTyping({'x'}, {}, 0); }), HasText("no free key code"));
    EXPECT_THAT(failureOf([] { planTyping({codePointEntry}, {}, 1); }), HasText("no free key code"));
    EXPECT_NO_THROW(planTyping({}, {}, 0));
}

} // namespace
} // namespace vocto::x11
