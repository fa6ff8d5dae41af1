#include "Vocto/pages/SidebarItem.h"
#include "Vocto/pages/main/SidebarModel.h"
#include "VoctoKit/service/ServiceSession.h"
#include "support/FakeClock.h"
#include "support/TestData.h"
#include "support/Testing.h"

namespace vocto {
namespace {

TEST(SidebarItem, IsFoundByItsExactTitleOnly)
{
    EXPECT_EQ(sidebarItemNamed("Home"), SidebarItem::home);
    EXPECT_EQ(sidebarItemNamed("Settings"), SidebarItem::settings);
    EXPECT_EQ(sidebarItemNamed("home"), std::nullopt);
    EXPECT_EQ(sidebarItemNamed("Home "), std::nullopt);
    for (const auto item : allSidebarItems)
        EXPECT_EQ(sidebarItemNamed(title(item)), item);
}

class SidebarModelTest : public testing::Test {
protected:
    void signIn(const std::optional<QString>& email)
    {
        auth.saveWebSession("token", QDateTime::currentDateTimeUtc().addDays(1).toString(Qt::ISODate), email, "apple");
    }

    TestData data;
    FakeClock clock;
    ServiceSession network{Endpoints{.apiOrigin = QUrl("http://127.0.0.1:9")}, clock, {}};
    AuthManager auth{data.settings, data.keychain, network};
    SidebarModel model{auth};
};

TEST_F(SidebarModelTest, TheFooterStandsForTheAccount)
{
    EXPECT_EQ(model.footerTitle(), "Sign in");
    EXPECT_EQ(model.avatarInitial(), "");

    int changes = 0;
    QObject::connect(&model, &SidebarModel::accountChanged, [&] { ++changes; });
    signIn(std::nullopt);
    EXPECT_GT(changes, 0);
    EXPECT_EQ(model.footerTitle(), "Profile");
    signIn("ann@example.com");
    EXPECT_EQ(model.footerTitle(), "ann@example.com");
    EXPECT_EQ(model.avatarInitial(), "");

    auth.updateName("émile", std::nullopt);
    EXPECT_EQ(model.footerTitle(), "émile");
    EXPECT_EQ(model.avatarInitial(), "É");
    auth.updateName("👩‍🚀 Ann", "Lee");
    EXPECT_EQ(model.avatarInitial(), "👩‍🚀");

    auth.clearSession();
    EXPECT_EQ(model.footerTitle(), "Sign in");
    EXPECT_EQ(model.avatarInitial(), "");
}

} // namespace
} // namespace vocto
