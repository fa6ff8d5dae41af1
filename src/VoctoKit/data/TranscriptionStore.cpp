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
    return write([this, record = std::move(transcription)] {
        return m_modelContext.execute("INSERT INTO ZTRANSCRIPTION (" + columns + ") VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            record.id, record.rawText, record.formattedText, record.translatedText, rawValue(record.sourceLanguage),
            record.wasTranslated, record.createdAt, record.recordingDuration);
    });
}

Task<> TranscriptionStore::deleteOlderThan(QDateTime date)
{
    return write(
        [this, date] { return m_modelContext.execute("DELETE FROM ZTRANSCRIPTION WHERE ZCREATEDAT < ?", date); });
}

Task<> TranscriptionStore::deleteAll()
{
    return write([this] { return m_modelContext.execute("DELETE FROM ZTRANSCRIPTION"); });
}

Task<> TranscriptionStore::write(std::function<int()> job)
{
    if (co_await m_lifetime.guard(m_worker.run(std::move(job))) > 0)
        Q_EMIT changed();
}

} // namespace vocto
