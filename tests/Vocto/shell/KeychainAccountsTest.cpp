#include "Vocto/shell/KeychainAccounts.h"

#include "VoctoKit/account/AuthManager.h"
#include "VoctoKit/companion/CompanionState.h"
#include "support/FakeClock.h"
#include "support/TestKeychainStore.h"
#include "support/Testing.h"

#include <QTemporaryDir>

namespace vocto {
namespace {

TEST(KeychainAccountsTest, WhatTheLastRunStoredIsReadAfterARestart)
{
    QTemporaryDir folder;
    TestKeychainStore keyring;
    FakeClock clock;
    {
        KeychainHelper keychain{keyring};
        SettingsManager settings{std::make_unique<Preferences>(folder.filePath("suite.json")), keychain};
        CompanionState{settings, clock}.savePendingResult("Hello there.");
        keychain.save(AuthManager::expiryAccount, "2030-01-01T00:00:00Z");
        ASSERT_TRUE(eventually([&] { return keyring.dict.size() == 2; }));
    }

    KeychainHelper keychain{keyring};
    await(keychain.load(keychainAccounts()));
    SettingsManager settings{std::make_unique<Preferences>(folder.filePath("suite.json")), keychain};
    const CompanionState companion{settings, clock};
    EXPECT_EQ(companion.loadPendingResult(), "Hello there.");
    EXPECT_EQ(keychain.status(CompanionState::pendingResultAccount), KeychainHelper::Status::found);
    EXPECT_EQ(keychain.read(AuthManager::expiryAccount), "2030-01-01T00:00:00Z");
}

} // namespace
} // namespace vocto
