#include "VoctoDesktop/x11/TypingPlan.h"

#include "support/Testing.h"

namespace vocto::x11 {
namespace {

constexpr std::uint32_t returnKeysym = 0xff0d;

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
    const auto batches = planTyping({'a', 'x', 'A', 'y', 'x', 'z', 'y'}, layout, 2);

    ASSERT_EQ(batches.size(), 2U);
    EXPECT_EQ(batches[0].borrowedKeysyms, (std::vector<std::uint32_t>{'x', 'y'}));
    EXPECT_EQ(batches[0].strokes,
        (std::vector<Stroke>{{.layoutKey = LayoutKey{38, false}}, {.borrowedSlot = 0},
            {.layoutKey = LayoutKey{38, true}}, {.borrowedSlot = 1}, {.borrowedSlot = 0}}));
    // The next batch starts afresh: "y" was mapped before but its key code may now mean "z"'s neighbour.
    EXPECT_EQ(batches[1].borrowedKeysyms, (std::vector<std::uint32_t>{'z', 'y'}));
    EXPECT_EQ(batches[1].strokes, (std::vector<Stroke>{{.borrowedSlot = 0}, {.borrowedSlot = 1}}));
}

TEST(TypingPlanTest, withoutALayoutEveryCharacterIsBorrowed)
{
    const auto batches = planTyping(keysymsOf("aa"), {}, 4);
    ASSERT_EQ(batches.size(), 1U);
    EXPECT_EQ(batches[0].borrowedKeysyms, (std::vector<std::uint32_t>{'a'}));
    EXPECT_EQ(batches[0].strokes, (std::vector<Stroke>{{.borrowedSlot = 0}, {.borrowedSlot = 0}}));
}

TEST(TypingPlanTest, failsWhenNoKeyCodeIsFree)
{
    EXPECT_THAT(failureOf([] { planTyping({'x'}, {}, 0); }), HasText("no free key code"));
    EXPECT_NO_THROW(planTyping({}, {}, 0));
}

} // namespace
} // namespace vocto::x11
