#pragma once

#include "VoctoKit/base/Error.h"
#include "VoctoKit/data/SecretStore.h"

#include <QMap>

namespace vocto {

/// A keyring in memory.
class TestKeychainStore final : public SecretStore {
public:
    QMap<QString, QString> dict;
    bool isLocked = false;

    Task<std::optional<Item>> read(QString account) override
    {
        requireUnlocked();
        co_return dict.contains(account) ? std::optional(Item{dict.value(account)}) : std::nullopt;
    }

    Task<> write(QString account, QString value) override
    {
        requireUnlocked();
        dict.insert(account, value);
        co_return;
    }

    Task<> remove(QString account) override
    {
        requireUnlocked();
        dict.remove(account);
        co_return;
    }

private:
    void requireUnlocked() const
    {
        if (isLocked)
            throw Error("The keyring is locked.");
    }
};

} // namespace vocto
