#include "VoctoKit/data/TranscriptionStore.h"

namespace vocto {

namespace {

const QString columns = "ZID, ZRAWTEXT, ZFORMATTEDTEXT, ZTRANSLATEDTEXT, ZSOURCELANGUAGE, ZWASTRANSLATED, ZCREATEDAT, "
                        "ZRECORDINGDURATION";

Transcription read(const Statement& row)
{
    return {
        .id = row.uuid(0),
        .rawText = row.text(1),
        .formattedText = row.text(2),
        .translatedText = row.optionalText(3),
        .sourceLanguage = fromRawValue<Language>(row.text(4)).value_or(Language::automatic),
        .wasTranslated = row.integer(5) != 0,
        .createdAt = row.date(6),
        .recordingDuration = row.isNull(7) ? std::nullopt : std::optional(row.real(7)),
    };
}

} // namespace

TranscriptionStore::TranscriptionStore(const ModelContainer& modelContainer)
    : m_modelContext(modelContainer.newContext())
{
}

Task<std::vector<Transcription>> TranscriptionStore::fetchAll()
{
    return m_worker.run([this] {
        return m_modelContext.select(
            read, "SELECT " + columns + " FROM ZTRANSCRIPTION ORDER BY ZCREATEDAT DESC, rowid DESC");
    });
}

Task<> TranscriptionStore::insert(Transcription transcription)
{
    // Read back as the store holds it, so that a follower adds what a later read would give.
    auto record = co_await m_lifetime.guard(m_worker.run([this, record = std::move(transcription)] {
        m_modelContext.execute("INSERT INTO ZTRANSCRIPTION (" + columns + ") VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            record.id, record.rawText, record.formattedText, record.translatedText, rawValue(record.sourceLanguage),
            record.wasTranslated, record.createdAt, record.recordingDuration);
        return m_modelContext.select(
            read, "SELECT " + columns + " FROM ZTRANSCRIPTION WHERE rowid = ?", m_modelContext.lastInsertedRow());
    }));
    if (!record.empty())
        Q_EMIT inserted(record.front());
}

Task<> TranscriptionStore::deleteOlderThan(QDateTime date)
{
    co_await write(
        [this, date] { return m_modelContext.execute("DELETE FROM ZTRANSCRIPTION WHERE ZCREATEDAT < ?", date); });
}

Task<> TranscriptionStore::deleteAll()
{
    co_await write([this] { return m_modelContext.execute("DELETE FROM ZTRANSCRIPTION"); });
}

Task<int> TranscriptionStore::write(std::function<int()> job)
{
    const auto rows = co_await m_lifetime.guard(m_worker.run(std::move(job)));
    if (rows > 0)
        Q_EMIT changed();
    co_return rows;
}

} // namespace vocto
