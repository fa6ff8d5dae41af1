#include "PageWindow.h"
#include "PagesRig.h"
#include "Vocto/pages/profile/ProfileModel.h"
#include "Vocto/shell/SessionReset.h"
#include "VoctoKit/account/SyncManager.h"

#include <QJsonDocument>

namespace vocto {
namespace {

QByteArray meAnswer(const QString& first, const QString& last)
{
    return QJsonDocument(
        QJsonObject{{"email", "ann@example.com"}, {"provider", "apple"}, {"first_name", first}, {"last_name", last}})
        .toJson();
}

class ProfileTest : public testing::Test {
protected:
    ProfileTest() { rig.signIn(); }

    void account(const QString& first, std::optional<QString> last, std::optional<QString> email)
    {
        rig.auth.saveWebSession(
            "token", QDateTime::currentDateTimeUtc().addDays(1).toString(Qt::ISODate), email, "apple");
        rig.auth.updateName(first, last);
    }
    std::unique_ptr<PageWindow> open()
    {
        auto window = std::make_unique<PageWindow>();
        window->open("pages/profile/ProfileView.qml", QVariantMap{{"model", QVariant::fromValue(&model)}});
        return window;
    }

    const LogCapture log;
    PagesRig rig;
    AppNavigation navigation;
    ProfileModel model{rig.auth, rig.network, navigation};
};

TEST_F(ProfileTest, TheHeaderShowsTheNameTheAddressAndTheProviderThatAreKnown)
{
    struct Case {
        std::optional<QString> first, last, email, provider;
        QString title, initial, emailLine, providerLine;
    };
    const std::vector<Case> cases{
        {{}, {}, {}, {}, "", "", "", ""},
        {{}, {}, "ann@example.com", "google", "ann@example.com", "", "", "via Google"},
        {"", "smith", "s@example.com", "Google", "smith", "S", "s@example.com", "via Apple"},
        {"ßabine", {}, {}, "apple", "ßabine", "SS", "", "via Apple"},
        {"👩‍👩‍👧 Ann", "Lee", {}, {}, "👩‍👩‍👧 Ann Lee", "👩‍👩‍👧", "", ""},
        {"<b>Ann</b>", {}, "a@example.com", {}, "<b>Ann</b>", "<", "a@example.com", ""},
    };
    for (const auto& each : cases) {
        // The account as a restart finds it in the keychain.
        const std::pair<const char*, std::optional<QString>> stored[]{{AuthManager::firstNameAccount, each.first},
            {AuthManager::lastNameAccount, each.last}, {AuthManager::emailAccount, each.email},
            {AuthManager::providerAccount, each.provider}};
        for (const auto& [item, value] : stored)
            value ? rig.data.keychain.save(item, *value) : rig.data.keychain.remove(item);
        AuthManager auth{rig.data.settings, rig.data.keychain, rig.network};
        const ProfileModel profile{auth, rig.network, navigation};
        EXPECT_EQ(profile.title(), each.title) << each.title.toStdString();
        EXPECT_EQ(profile.initial(), each.initial) << each.title.toStdString();
        EXPECT_EQ(profile.emailLine(), each.emailLine) << each.title.toStdString();
        EXPECT_EQ(profile.providerLine(), each.providerLine) << each.title.toStdString();
    }
}

TEST_F(ProfileTest, ASavedNameIsTrimmedAndTheServicesAnswerIsKept)
{
    rig.peer.on("PATCH", "/v1/me", ScriptedPeer::Response::json(200, meAnswer("Anna", "Lee")));
    account("Old", {}, "ann@example.com");
    const auto window = open();
    window->click("editName");
    ASSERT_TRUE(window->showing("firstNameField"));
    EXPECT_EQ(window->item("firstNameField")->property("text"), "Old");
    model.editor()->setFirstName("  Ann ");
    model.editor()->setLastName("\t  ");
    window->click("saveName");
    ASSERT_TRUE(eventually([&] { return !model.isEditingName(); }));

    const auto sent = rig.peer.requestsTo("/v1/me");
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent.at(0).header("authorization"), "Bearer token");
    EXPECT_EQ(sent.at(0).json(), (QJsonObject{{"first_name", "Ann"}, {"last_name", ""}}));
    EXPECT_EQ(rig.auth.firstName(), "Anna");
    EXPECT_EQ(rig.auth.lastName(), "Lee");
    EXPECT_EQ(window->item("profileTitle")->property("text"), "Anna Lee");
    EXPECT_TRUE(window->showing("profileTitle"));
    EXPECT_EQ(qmlWarnings(log.text()), QStringList());
}

TEST_F(ProfileTest, AFailedSaveSaysSoAndKeepsTheEditorAndTheSession)
{
    const std::vector<std::pair<ScriptedPeer::Response, QString>> failures{
        {ScriptedPeer::Response::json(500, "down for repairs"), "Request failed (HTTP 500): down for repairs"},
        {ScriptedPeer::Response::json(401, "{}"), "Session expired"},
        {ScriptedPeer::Response::json(200, R"({"email": "a@example.com"})"), "could not be saved"},
    };
    account("Ann", {}, "ann@example.com");
    const auto window = open();
    window->click("editName");
    for (const auto& [answer, message] : failures) {
        rig.peer.on("PATCH", "/v1/me", answer);
        model.editor()->setFirstName(" Bo ");
        window->click("saveName");
        ASSERT_TRUE(eventually([&] { return !model.editor()->isSaving(); }));
        EXPECT_TRUE(model.isEditingName());
        EXPECT_TRUE(window->showing("nameFailure")) << message.toStdString();
        EXPECT_THAT(model.editor()->failure(), HasText(message));
        EXPECT_EQ(window->item("firstNameField")->property("text"), " Bo ") << "as typed, not trimmed";
        EXPECT_TRUE(window->item("saveName")->isEnabled());
        EXPECT_TRUE(rig.auth.isAuthenticated()) << "a refusal here does not end the session";
        EXPECT_EQ(rig.auth.firstName(), "Ann");
    }

    window->click("cancelName");
    EXPECT_FALSE(model.isEditingName());
    window->click("editName");
    EXPECT_EQ(window->item("firstNameField")->property("text"), "Ann") << "the pencil starts from the stored name";
    EXPECT_FALSE(window->showing("nameFailure"));
    EXPECT_EQ(qmlWarnings(log.text()), QStringList());
}

TEST_F(ProfileTest, ASaveWithoutASessionSendsNothing)
{
    model.beginEditingName();
    rig.auth.clearSession();
    await(model.editor()->saveName());
    EXPECT_TRUE(rig.peer.requestsTo("/v1/me").empty());
    EXPECT_TRUE(model.isEditingName());
    EXPECT_FALSE(model.editor()->isSaving());
}

TEST_F(ProfileTest, SigningOutEndsTheSessionAtTheServiceAndEmptiesTheUsersData)
{
    rig.peer.on("DELETE", "/v1/auth/session", ScriptedPeer::Response::json(204, ""));
    SyncManager sync{rig.data.standard, rig.auth, rig.network, rig.data.dictionary, rig.data.snippets};
    forgetOnSessionLoss(rig.auth, {rig.data.dictionary, rig.data.snippets, sync, rig.data.history}, nullptr);
    account("Ann", "Lee", "ann@example.com");
    rig.data.dictionary.insert(DictionaryEntry{.text = "Vocto"});
    rig.data.snippets.insert(Snippet{.name = "sig", .content = "Ann"});
    await(rig.data.history.insert(Transcription{.rawText = "hello", .formattedText = "Hello."}));
    rig.data.standard.set<qint64>(SyncManager::snippetCursorKey, 12);

    const auto window = open();
    window->click("signOut");
    ASSERT_TRUE(eventually([&] { return !rig.auth.sessionToken(); }));
    ASSERT_EQ(rig.peer.requestsTo("/v1/auth/session").size(), 1U);
    EXPECT_EQ(rig.peer.requestsTo("/v1/auth/session").at(0).header("authorization"), "Bearer token");
    EXPECT_EQ(rig.auth.firstName(), std::nullopt);
    EXPECT_EQ(rig.auth.userEmail(), std::nullopt);
    for (const auto* item : AuthManager::keychainAccounts)
        EXPECT_EQ(rig.data.keychain.read(item), std::nullopt) << item;
    EXPECT_TRUE(rig.data.dictionary.allSnapshots().empty());
    EXPECT_TRUE(rig.data.snippets.allSnapshots().empty());
    EXPECT_FALSE(rig.data.standard.contains(SyncManager::snippetCursorKey));
    EXPECT_TRUE(eventually([&] { return await(rig.data.history.fetchAll()).empty(); }));
    EXPECT_EQ(model.title(), "");
    EXPECT_EQ(qmlWarnings(log.text()), QStringList());
}

TEST_F(ProfileTest, EveryControlIsReachedFromTheKeyboard)
{
    account("Ann", {}, {});
    const auto window = open();
    for (const auto* name : {"Edit name", "Open Settings", "Sign out"})
        EXPECT_TRUE(window->focusOn(name)) << name;
    ASSERT_TRUE(window->focusOn("Open Settings"));
    window->press(Qt::Key_Space);
    EXPECT_EQ(navigation.pendingSelection(), SidebarItem::settings);

    ASSERT_TRUE(window->focusOn("Edit name"));
    window->press(Qt::Key_Space);
    ASSERT_TRUE(model.isEditingName());
    EXPECT_EQ(PageWindow::accessibleName(window->window().activeFocusItem()), "First Name");
    for (const auto* name : {"Last Name", "Cancel", "Save"})
        EXPECT_TRUE(window->focusOn(name)) << name;
    ASSERT_TRUE(window->focusOn("Cancel"));
    window->press(Qt::Key_Space);
    EXPECT_FALSE(model.isEditingName());
    EXPECT_EQ(PageWindow::accessibleName(window->window().activeFocusItem()), "Edit name");
}

TEST_F(ProfileTest, LongRightToLeftAndMarkupNamesStayPlainAndWithinTheColumn)
{
    for (const auto& name : {QString(300, 'W'), QString("שלום עולם ").repeated(20), QString("<i>Ann</i> &amp; 😀")}) {
        account(name, {}, "a@example.com");
        const auto window = open();
        auto* title = window->item("profileTitle");
        EXPECT_EQ(title->property("text"), name);
        EXPECT_EQ(title->property("textFormat").toInt(), Qt::PlainText);
        EXPECT_LE(title->mapToScene({title->width(), 0}).x(), 32 + 560 + 1);
        EXPECT_LE(title->property("lineCount").toInt(), 2);
        EXPECT_TRUE(window->showing("editName"));
        auto* pencil = window->item("editName");
        EXPECT_LE(pencil->mapToScene({pencil->width(), 0}).x(), 700);
    }
    EXPECT_EQ(qmlWarnings(log.text()), QStringList());
}

} // namespace
} // namespace vocto
