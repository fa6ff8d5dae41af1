#include "Vocto/shell/KeychainAccounts.h"

#include "VoctoKit/account/AuthManager.h"
#include "VoctoKit/companion/CompanionState.h"

namespace vocto {

QStringList keychainAccounts()
{
    QStringList accounts{
        SettingsManager::deviceIDAccount, SettingsManager::sessionTokenAccount, CompanionState::pendingResultAccount};
    for (const auto* account : AuthManager::keychainAccounts)
        accounts << account;
    accounts.removeDuplicates();
    return accounts;
}

} // namespace vocto
