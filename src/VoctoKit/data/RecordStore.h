#pragma once

#include "VoctoKit/data/Database.h"

#include <QObject>

namespace vocto {

/// What the main thread's two stores share: every write is saved at once, and a saved change is announced.
class RecordStore : public QObject {
    Q_OBJECT

public:
    /// Saves all the writes of `work`, announced once, or none of them when it throws.
    void transaction(const std::function<void()>& work);
    /// Counts the announced changes, so that what was derived from the store can tell whether it is still current.
    quint64 revision() const { return m_revision; }

Q_SIGNALS:
    void changed();

protected:
    explicit RecordStore(Database& modelContext)
        : m_modelContext(modelContext)
    {
    }

    const Database& context() const { return m_modelContext; }

    void write(const QString& sql, const auto&... values)
    {
        transaction([&] { m_hasChanges |= m_modelContext.execute(sql, values...) > 0; });
    }

private:
    Database& m_modelContext;
    bool m_inTransaction = false;
    bool m_hasChanges = false;
    quint64 m_revision = 0;
};

} // namespace vocto
