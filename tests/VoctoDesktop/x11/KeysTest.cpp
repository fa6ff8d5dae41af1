#include "VoctoDesktop/Keys.h"

#include "support/Testing.h"

#include <linux/input-event-codes.h>

namespace vocto {
namespace {

TEST(KeysTest, storedShortcutsMapToKeyPositionsAndMeanings)
{
    EXPECT_EQ(VirtualKeys::evdevCode(49), KEY_SPACE);
    EXPECT_EQ(VirtualKeys::evdevCode(0), KEY_A);
    EXPECT_EQ(VirtualKeys::evdevCode(61), KEY_RIGHTALT);
    EXPECT_EQ(VirtualKeys::evdevCode(55), KEY_LEFTMETA);
    EXPECT_EQ(VirtualKeys::evdevCode(122), KEY_F1);
    EXPECT_EQ(VirtualKeys::evdevCode(52), std::nullopt);

    EXPECT_EQ(VirtualKeys::modifiers(0x80000), Modifiers(Modifier::alt));
    EXPECT_EQ(VirtualKeys::modifiers(0x100000 | 0x40000 | 0x20000 | 0x10000 | 0x800000),
        Modifier::super | Modifier::control | Modifier::shift);
}

} // namespace
} // namespace vocto
