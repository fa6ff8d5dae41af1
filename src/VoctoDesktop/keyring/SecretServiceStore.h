#pragma once

#include "VoctoKit/base/SerialWorker.h"
#include "VoctoKit/data/SecretStore.h"

namespace vocto {

/// The Secret Service of the session bus. The calls run on a worker, because a locked keyring waits on a prompt.
class SecretServiceStore final : public SecretStore {
public:
    Task<std::optional<Item>> read(QString account) override;
    Task<> write(QString account, QString value) override;
    Task<> remove(QString account) override;

    /// Ends when everything asked for so far is done.
    Task<> flush();

private:
    SerialWorker m_worker;
};

} // namespace vocto
