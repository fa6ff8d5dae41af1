#include "Vocto/pages/history/HistoryModel.h"

#include "VoctoKit/base/Log.h"
#include "VoctoKit/base/Text.h"

#include <QLocale>

namespace vocto {

namespace {

const Logger logger("app");

/// All the texts of a dictation, so that a search finds the words in any of them.
QString searchKeyOf(const Transcription& transcription)
{
    return text::searchKey(QStringList{
        transcription.rawText, transcription.formattedText, transcription.translatedText.value_or(QString())}
            .join('\n'));
}

} // namespace

HistoryModel::HistoryModel(TranscriptionStore& history)
    : m_history(history)
{
    connect(&m_history, &TranscriptionStore::changed, this, [this] { detach(m_lifetime.guard(refresh())); });
    connect(&m_history, &TranscriptionStore::inserted, this, &HistoryModel::add);
    detach(m_lifetime.guard(refresh()));
}

const QString& HistoryModel::Entry::key() const
{
    if (!searchKey)
        searchKey = searchKeyOf(transcription);
    return *searchKey;
}

Task<> HistoryModel::refresh()
{
    std::vector<Transcription> history;
    try {
        history = co_await m_lifetime.guard(m_history.fetchAll());
    } catch (const std::exception& error) {
        // What the page showed stays: a failed read is no empty history.
        logger.warning("The history page could not read the history: {}", error);
        co_return;
    }
    // Folding the texts is most of a search's work on this thread: an unchanged dictation keeps its key.
    QHash<QUuid, const Entry*> known;
    known.reserve(static_cast<qsizetype>(m_all.size()));
    for (const auto& entry : m_all)
        known.insert(entry.transcription.id, &entry);
    Entries entries;
    for (auto& transcription : history) {
        const auto* before = known.value(transcription.id);
        auto key = before && before->transcription == transcription ? before->searchKey : std::nullopt;
        entries.push_back({std::move(transcription), std::move(key)});
    }
    m_all = std::move(entries);
    replaceRows(m_shown, matching(), [](const Entry& entry) { return entry.transcription.id; });
    Q_EMIT countChanged();
}

void HistoryModel::add(const Transcription& transcription)
{
    // Newest first: a dictation dated before others goes among them, which a new one hardly ever is.
    const auto newer = [&](const Entry& entry) { return entry.transcription.createdAt > transcription.createdAt; };
    const auto place = std::find_if_not(m_all.begin(), m_all.end(), newer);
    const auto& added = *m_all.insert(place, Entry{transcription, std::nullopt});
    if (const auto typed = text::searchKey(text::trimmed(m_searchText));
        !typed.isEmpty() && !added.key().contains(typed)) {
        Q_EMIT countChanged();
        return;
    }
    const auto row = static_cast<int>(std::find_if_not(m_shown.begin(), m_shown.end(), newer) - m_shown.begin());
    beginInsertRows({}, row, row);
    m_shown.insert(m_shown.begin() + row, added);
    endInsertRows();
    Q_EMIT countChanged();
}

void HistoryModel::setSearchText(const QString& text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    Q_EMIT searchTextChanged();
    beginResetModel();
    m_shown = matching();
    endResetModel();
    Q_EMIT countChanged();
}

HistoryModel::Entries HistoryModel::matching() const
{
    const auto typed = text::searchKey(text::trimmed(m_searchText));
    if (typed.isEmpty())
        return m_all;
    Entries shown;
    for (const auto& entry : m_all)
        if (entry.key().contains(typed))
            shown.push_back(entry);
    return shown;
}

int HistoryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant HistoryModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const auto& transcription = m_shown[static_cast<std::size_t>(index.row())].transcription;
    switch (role) {
    case idRole:
        return transcription.id.toString(QUuid::WithoutBraces);
    case timeRole:
        return QLocale().toString(transcription.createdAt.toLocalTime(), QLocale::ShortFormat);
    case rawTextRole:
        return transcription.rawText;
    case Qt::DisplayRole:
    case formattedTextRole:
        return transcription.formattedText;
    case translatedTextRole:
        // Empty when there is no translation: the page then shows none.
        return transcription.translatedText.value_or(QString());
    default:
        return {};
    }
}

QHash<int, QByteArray> HistoryModel::roleNames() const
{
    return {
        {idRole, "transcriptionId"},
        {timeRole, "time"},
        {rawTextRole, "rawText"},
        {formattedTextRole, "formattedText"},
        {translatedTextRole, "translatedText"},
    };
}

} // namespace vocto
