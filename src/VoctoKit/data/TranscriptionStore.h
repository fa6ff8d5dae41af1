#pragma once

#include "VoctoKit/base/SerialWorker.h"
#include "VoctoKit/data/ModelContainer.h"
#include "VoctoKit/data/Records.h"

#include <QObject>

namespace vocto {

/// The dictation history, on a connection and a thread of its own. Operations run in the order of their calls.
class TranscriptionStore final : public QObject {
    Q_OBJECT

public:
    using Snapshot = Transcription;

    explicit TranscriptionStore(const ModelContainer& modelContainer);

    /// Newest first.
    Task<std::vector<Snapshot>> fetchAll();

    Task<> insert(Transcription transcription);
    Task<> deleteOlderThan(QDateTime date);
    Task<> deleteAll();

Q_SIGNALS:
    /// Dictations were removed: what follows the history reads it again.
    void changed();
    /// One dictation was saved, and nothing else changed: what follows the history adds it, whatever the history
    /// already holds.
    void inserted(const Transcription& transcription);

private:
    /// `job` gives the number of rows that it changed.
    Task<int> write(std::function<int()> job);

    Database m_modelContext;
    SerialWorker m_worker;
    Lifetime m_lifetime;
};

} // namespace vocto
