#pragma once

#include "VoctoKit/base/Async.h"

#include <QString>

namespace vocto {

/// The desktop's keyring. Operations take effect in the order of their calls, and throw when it is locked or absent.
class SecretStore {
public:
    struct Item {
        QString value;
        /// Written by an earlier version, with no service attribute.
        bool isLegacy = false;
    };

    virtual ~SecretStore() = default;

    /// Our item of that account, else a legacy one; never another service's.
    virtual Task<std::optional<Item>> read(QString account) = 0;
    virtual Task<> write(QString account, QString value) = 0;
    /// Removes the legacy items too.
    virtual Task<> remove(QString account) = 0;
};

} // namespace vocto
