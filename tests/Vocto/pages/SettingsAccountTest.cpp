#include "PageWindow.h"
#include "PagesRig.h"
#include "Vocto/pages/settings/SettingsAccountModel.h"

namespace vocto {
namespace {

struct RecordingBrowser final : Browser {
    void open(const QUrl& page, std::function<void()>) override { opened << page; }
    QList<QUrl> opened;
};

constexpr auto threeDevices = R"({"devices": [
    {"id": 1, "device_id": "AAA", "platform": "linux", "last_seen_at": "2026-03-01T10:00:00.123Z", "is_current": true},
    {"id": 2, "device_id": "BBB", "platform": "macos", "last_seen_at": "2026-02-01T10:00:00Z", "is_current": false},
    {"id": 3, "device_id": "CCC", "platform": "ios", "last_seen_at": "2026-01-01T10:00:00Z", "is_current": false}]})";

class SettingsAccountTest : public testing::Test {
protected:
    SettingsAccountTest() { rig.signIn(); }

    std::unique_ptr<PageWindow> open()
    {
        auto window = std::make_unique<PageWindow>();
        window->open("pages/settings/SettingsAccountView.qml", QVariantMap{{"model", QVariant::fromValue(&model)}});
        return window;
    }
    QStringList platforms()
    {
        QStringList shown;
        for (const auto& device : model.devices()->devices())
            shown << device.platform;
        return shown;
    }

    const LogCapture log;
    PagesRig rig;
    RecordingBrowser browser;
    SettingsAccountModel model{{rig.auth, rig.network, browser, "1.4.0"}};
};

TEST_F(SettingsAccountTest, TheProfileRowFollowsTheProvider)
{
    struct Case {
        std::optional<QString> provider;
        QString symbol, line;
    };
    for (const auto& [provider, symbol, line] : {Case{{}, "apple.logo", ""},
             Case{"google", "g.circle.fill", "Google Account"}, Case{"Google", "apple.logo", "Apple Account"}}) {
        provider ? rig.data.keychain.save(AuthManager::providerAccount, *provider)
                 : rig.data.keychain.remove(AuthManager::providerAccount);
        AuthManager auth{rig.data.settings, rig.data.keychain, rig.network};
        const SettingsAccountModel account{{auth, rig.network, browser, ""}};
        EXPECT_EQ(account.providerSymbol(), symbol);
        EXPECT_EQ(account.accountLine(), line);
        EXPECT_EQ(account.versionText(), "Vocto ?") << "an unknown version";
    }
}

TEST_F(SettingsAccountTest, TheDevicesAreListedAndARevokedOneGoesWithoutAReload)
{
    rig.peer.on("GET", "/v1/me/devices", ScriptedPeer::Response::json(200, threeDevices));
    rig.peer.on("DELETE", "/v1/me/devices/2", ScriptedPeer::Response::json(204, ""));
    const auto window = open();
    ASSERT_TRUE(eventually([&] { return model.devices()->count() == 3; }));
    EXPECT_EQ(platforms(), (QStringList{"linux", "macos", "ios"}));
    EXPECT_FALSE(model.devicesLoading());
    EXPECT_EQ(window->item("versionFooter")->property("text"), "Vocto 1.4.0");

    EXPECT_FALSE(window->showing("revoke_AAA")) << "the current device cannot be revoked";
    window->click("revoke_BBB");
    ASSERT_TRUE(window->showing("revokeQuestion"));
    window->click("cancelRevoke");
    EXPECT_TRUE(rig.peer.requestsTo("/v1/me/devices/2").empty());
    window->click("revoke_BBB");
    window->click("confirmRevoke");
    ASSERT_TRUE(eventually([&] { return model.devices()->count() == 2; }));
    EXPECT_EQ(platforms(), (QStringList{"linux", "ios"}));
    EXPECT_EQ(rig.peer.requestsTo("/v1/me/devices/2").at(0).method, "DELETE");
    EXPECT_EQ(rig.peer.requestsTo("/v1/me/devices").size(), 1U);
    EXPECT_FALSE(window->showing("revokeFailure"));
    EXPECT_EQ(qmlWarnings(log.text()), QStringList());
}

TEST_F(SettingsAccountTest, TheDeviceAskedAboutIsTheOneRevokedWhenAnEarlierRevokeMovesTheRows)
{
    rig.peer.on("GET", "/v1/me/devices", ScriptedPeer::Response::json(200, R"({"devices": [
        {"id": 1, "device_id": "AAA", "platform": "linux", "last_seen_at": "2026-03-01T10:00:00Z", "is_current": true},
        {"id": 2, "device_id": "BBB", "platform": "macos", "last_seen_at": "2026-02-01T10:00:00Z", "is_current": false},
        {"id": 3, "device_id": "CCC", "platform": "ios", "last_seen_at": "2026-01-01T10:00:00Z", "is_current": false},
        {"id": 4, "device_id": "DDD", "platform": "web", "last_seen_at": "2025-12-01T10:00:00Z", "is_current": false}]})"));
    for (const auto* path : {"/v1/me/devices/2", "/v1/me/devices/3", "/v1/me/devices/4"})
        rig.peer.on("DELETE", path, ScriptedPeer::Response::json(204, ""));
    const auto window = open();
    ASSERT_TRUE(eventually([&] { return model.devices()->count() == 4; }));
    window->click("revoke_BBB");
    window->click("confirmRevoke");
    // Asked about the third row; the answer for the second comes while the question is open.
    window->click("revoke_CCC");
    ASSERT_TRUE(eventually([&] { return model.devices()->count() == 3; }));
    window->click("confirmRevoke");
    ASSERT_TRUE(eventually([&] { return model.devices()->count() == 2; }));
    EXPECT_EQ(platforms(), (QStringList{"linux", "web"}));
    EXPECT_EQ(rig.peer.requestsTo("/v1/me/devices/3").size(), 1U);
    EXPECT_TRUE(rig.peer.requestsTo("/v1/me/devices/4").empty());
}

TEST_F(SettingsAccountTest, ARefusedRevokeIsToldInAnAlertAndKeepsTheList)
{
    rig.peer.on("GET", "/v1/me/devices", ScriptedPeer::Response::json(200, threeDevices));
    rig.peer.on("DELETE", "/v1/me/devices/2", ScriptedPeer::Response::text(404, "no such device"));
    const auto window = open();
    ASSERT_TRUE(eventually([&] { return model.devices()->count() == 3; }));
    window->click("revoke_BBB");
    window->click("confirmRevoke");
    ASSERT_TRUE(eventually([&] { return window->showing("revokeFailure"); }));
    EXPECT_EQ(
        window->item("revokeFailureMessage")->property("text").toString(), "Request failed (HTTP 404): no such device");
    EXPECT_EQ(model.devices()->count(), 3);
    window->click("revokeFailureOK");
    EXPECT_FALSE(window->showing("revokeFailure"));
    EXPECT_EQ(model.revokeErrorMessage(), "");

    rig.peer.on("DELETE", "/v1/me/devices/2", ScriptedPeer::Response::json(401, "{}"));
    window->click("revoke_BBB");
    window->click("confirmRevoke");
    ASSERT_TRUE(eventually([&] { return window->showing("revokeFailure"); })) << "the alert comes again";
    EXPECT_EQ(model.revokeErrorMessage(), "Session expired. Please sign in again.");
    EXPECT_TRUE(rig.auth.isAuthenticated());
    EXPECT_EQ(qmlWarnings(log.text()), QStringList());
}

TEST_F(SettingsAccountTest, AFailedLoadSaysSoWithoutAnAlertAndAnEmptyListSaysNoDevices)
{
    struct Case {
        const char* answer;
        int status;
        const char* placeholder;
    };
    int requests = 0;
    for (const auto& [answer, status, placeholder] :
        {Case{R"({"devices": [{"id": 1}]})", 200, "The devices could not be loaded."},
            Case{"oops", 500, "The devices could not be loaded."}, Case{R"({"devices": []})", 200, "No devices"}}) {
        rig.peer.on("GET", "/v1/me/devices", ScriptedPeer::Response::json(status, answer));
        const auto window = open();
        ++requests;
        ASSERT_TRUE(eventually([&] { return rig.peer.requestsTo("/v1/me/devices").size() == size_t(requests); }));
        ASSERT_TRUE(eventually([&] { return !model.devicesLoading(); }));
        EXPECT_EQ(window->item("devicesPlaceholder")->property("text"), placeholder) << answer;
        EXPECT_FALSE(window->showing("revokeFailure"));
        EXPECT_TRUE(rig.auth.isAuthenticated());
    }
    EXPECT_EQ(qmlWarnings(log.text()), QStringList());
}

TEST_F(SettingsAccountTest, TheNameSheetSavesAtTheServiceAndAFailureStaysInIt)
{
    rig.peer.on("GET", "/v1/me/devices", ScriptedPeer::Response::json(200, R"({"devices": []})"));
    rig.peer.on("PATCH", "/v1/me", ScriptedPeer::Response::json(503, "busy"));
    rig.auth.updateName("Ann", {});
    const auto window = open();
    EXPECT_EQ(window->item("accountName")->property("text"), "Ann");
    window->click("editAccountName");
    ASSERT_TRUE(window->showing("firstNameField"));
    window->type("lastNameField", "Lee");
    window->click("saveName");
    ASSERT_TRUE(eventually([&] { return window->showing("nameFailure"); }));
    EXPECT_TRUE(window->showing("firstNameField")) << "the sheet stays open";

    rig.peer.on("PATCH", "/v1/me",
        ScriptedPeer::Response::json(
            200, R"({"email": "a@example.com", "provider": "apple", "first_name": "Ann", "last_name": "Lee"})"));
    window->click("saveName");
    ASSERT_TRUE(eventually([&] { return !window->showing("firstNameField"); }));
    EXPECT_EQ(window->item("accountName")->property("text"), "Ann Lee");
    EXPECT_EQ(rig.peer.requestsTo("/v1/me/devices").size(), 1U) << "closing the sheet reloads nothing";
    EXPECT_EQ(qmlWarnings(log.text()), QStringList());
}

TEST_F(SettingsAccountTest, TheDeletionPageOpensInTheBrowserAndEveryControlIsReachedByTab)
{
    rig.peer.on("GET", "/v1/me/devices", ScriptedPeer::Response::json(200, threeDevices));
    const auto window = open();
    ASSERT_TRUE(eventually([&] { return model.devices()->count() == 3; }));
    for (const auto* name : {"Edit name", "Revoke macos", "Revoke ios", "Delete account"})
        EXPECT_TRUE(window->focusOn(name)) << name;
    ASSERT_TRUE(window->focusOn("Delete account"));
    window->press(Qt::Key_Space);
    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(browser.opened.at(0).path(), "/account/delete");
    EXPECT_EQ(browser.opened.at(0).host(), rig.network.endpoints().webHost.host());
    EXPECT_TRUE(rig.peer.requestsTo("/v1/me/account").empty()) << "the tab deletes nothing itself";
}

} // namespace
} // namespace vocto
