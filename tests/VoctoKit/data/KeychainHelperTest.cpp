#include "VoctoKit/data/KeychainHelper.h"
#include "support/TestKeychainStore.h"
#include "support/Testing.h"

#include <QSignalSpy>

namespace vocto {
namespace {

using enum KeychainHelper::Status;

class Keychain : public testing::Test {
protected:
    TestKeychainStore secrets;
    KeychainHelper keychain{secrets};
};

TEST_F(Keychain, ReadsWhatWasLoadedAndWritesThrough)
{
    secrets.dict.insert("vocto_session_token", "stored");
    await(keychain.load({"vocto_session_token", "vocto_user_email"}));
    EXPECT_EQ(keychain.read("vocto_session_token"), "stored");
    EXPECT_EQ(keychain.read("vocto_user_email"), std::nullopt);
    EXPECT_EQ(keychain.status("vocto_user_email"), itemNotFound);

    keychain.save("vocto_user_email", "a@example.com");
    keychain.save("vocto_user_email", "b@example.com");
    keychain.remove("vocto_session_token");
    EXPECT_EQ(keychain.read("vocto_user_email"), "b@example.com");
    EXPECT_EQ(keychain.status("vocto_user_email"), found);
    ASSERT_TRUE(eventually([&] { return !secrets.dict.contains("vocto_session_token"); }));
    EXPECT_EQ(secrets.dict.value("vocto_user_email"), "b@example.com");
}

TEST_F(Keychain, ASaveDuringTheLoadIsNotUndoneByIt)
{
    secrets.dict.insert("vocto_session_token", "old");
    auto loading = keychain.load({"vocto_session_token"});
    keychain.save("vocto_session_token", "new");
    await(std::move(loading));
    EXPECT_EQ(keychain.read("vocto_session_token"), "new");
}

TEST_F(Keychain, ALockedKeyringWipesNothingAndIsTold)
{
    secrets.dict.insert("vocto_session_token", "kept");
    secrets.isLocked = true;
    QSignalSpy problems(&keychain, &KeychainHelper::problemChanged);
    const LogCapture log;
    await(keychain.load({"vocto_session_token"}));
    EXPECT_EQ(keychain.problem(), "The keyring is locked.");
    EXPECT_EQ(keychain.status("vocto_session_token"), notAvailable);

    keychain.save("vocto_session_token", "new session");
    EXPECT_EQ(keychain.read("vocto_session_token"), "new session"); // in memory only
    drainEvents();
    EXPECT_EQ(secrets.dict.value("vocto_session_token"), "kept");
    EXPECT_THAT(log.text(), testing::Not(HasText("new session")));

    secrets.isLocked = false;
    keychain.save("vocto_user_email", "a@example.com");
    ASSERT_TRUE(eventually([&] { return !keychain.problem(); }));
    EXPECT_EQ(problems.count(), 2);
}

} // namespace
} // namespace vocto
