#include "VoctoDesktop/x11/KeySymsTable.h"

#include "VoctoDesktop/x11/CoreKeymap.h"
#include "VoctoDesktop/x11/ForeignPrograms.h"
#include "VoctoDesktop/x11/LayoutKeymap.h"
#include "support/Testing.h"

namespace vocto::x11 {
namespace {

constexpr std::uint32_t ukrainianI = 0x6a6;
constexpr std::uint32_t snowman = 0x100'2603;

/// The user may choose another layout while we type: giving the borrowed keys back must not bring the old one back.
TEST(KeySymsTableOnDesktop, aLayoutChosenWhileKeysAreLentStays)
{
    runTool("setxkbmap", {"us"});
    const Connection connection;
    const auto spare = CoreKeymap(connection).spareKeys();
    ASSERT_GE(spare.size(), 2U);
    KeySymsTable table(connection, spare);
    ASSERT_TRUE(table.isValid());
    table.lend({spare.front(), spare.back()}, {snowman, snowman, snowman});
    EXPECT_TRUE(LayoutKeymap(connection).find(snowman));

    runTool("setxkbmap", {"ua"});
    table.restore();

    const LayoutKeymap layout(connection);
    EXPECT_TRUE(layout.find(ukrainianI)) << "the Ukrainian layout is gone";
    EXPECT_FALSE(layout.find(snowman));
}

/// Without a change meanwhile, what was lent goes back, and the keys are spare again.
TEST(KeySymsTableOnDesktop, restoringFreesTheLentKeys)
{
    runTool("setxkbmap", {"us"});
    const Connection connection;
    const auto spare = CoreKeymap(connection).spareKeys();
    KeySymsTable table(connection, spare);
    table.lend({spare.front()}, {snowman});
    EXPECT_NE(CoreKeymap(connection).spareKeys(), spare);

    table.restore();

    EXPECT_EQ(CoreKeymap(connection).spareKeys(), spare);
    EXPECT_FALSE(LayoutKeymap(connection).find(snowman));
}

} // namespace
} // namespace vocto::x11
