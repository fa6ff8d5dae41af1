#pragma once

#include "VoctoKit/data/SecretStore.h"

#include <QHash>
#include <QObject>

namespace vocto {

/// Short secrets by account name. They are loaded from the keyring once and written through, so that nobody waits on
/// a keyring that is asking for its password. While it is locked or absent they live in memory only.
class KeychainHelper final : public QObject {
    Q_OBJECT

public:
    enum class Status { found = 0, notAvailable = -25291, itemNotFound = -25300 };

    explicit KeychainHelper(SecretStore& store);

    /// Fetches these accounts. It does not throw: see `problem`.
    Task<> load(QStringList keys);

    std::optional<QString> read(const QString& key) const;
    void save(const QString& key, const QString& value);
    void remove(const QString& key);
    /// A legacy item does not count as found.
    Status status(const QString& key) const;

    /// Why the keyring's last operation failed; none when it worked.
    const std::optional<QString>& problem() const { return m_problem; }

Q_SIGNALS:
    void problemChanged();

private:
    Task<> writeThrough(Task<> operation);
    void setProblem(std::optional<QString> problem);

    SecretStore& m_store;
    QHash<QString, SecretStore::Item> m_items;
    QHash<QString, int> m_editCounts;
    std::optional<QString> m_problem;
    Lifetime m_lifetime;
};

} // namespace vocto
