#pragma once

#include "VoctoKit/data/Database.h"

namespace vocto {

/// The opened store of transcriptions, dictionary entries and snippets.
class ModelContainer {
public:
    /// The start-up's whole way to the store below `base`: moves a legacy store, creates the folder and opens the
    /// store; one with an incompatible layout is moved aside under a dated name. A failure's message is the one to end
    /// the application with.
    static ModelContainer open(const QString& base);

    /// The main thread's connection.
    Database& mainContext() { return m_mainContext; }
    /// A further connection, for another thread.
    Database newContext() const { return Database::openOrCreate(m_path); }

private:
    explicit ModelContainer(const QString& path);

    QString m_path;
    Database m_mainContext;
};

} // namespace vocto
