#pragma once

#include "Vocto/pages/KeyedListModel.h"
#include "VoctoKit/data/TranscriptionStore.h"

#include <QtQmlIntegration>

#include <deque>

namespace vocto {

/// The history page's list: every dictation, newest first, narrowed to those whose texts hold the search, ignoring
/// case and accents. It follows the saved changes of the history, row by row, so that the list keeps its place; a
/// saved dictation is added without the history being read again, and the texts are folded for the search only
/// once the user searches.
class HistoryModel final : public KeyedListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main window makes the history page's model.")

    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    /// Whether there is no dictation at all, whatever the search.
    Q_PROPERTY(bool historyEmpty READ historyEmpty NOTIFY countChanged)

public:
    enum Role {
        idRole = Qt::UserRole + 1,
        timeRole,
        rawTextRole,
        formattedTextRole,
        translatedTextRole,
    };

    explicit HistoryModel(TranscriptionStore& history);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    int count() const { return static_cast<int>(m_shown.size()); }
    bool historyEmpty() const { return m_all.empty(); }

    /// Reads the history again; it also does so by itself whenever the history changes.
    Task<> refresh();

Q_SIGNALS:
    void searchTextChanged();
    void countChanged();

private:
    struct Entry {
        Transcription transcription;
        /// Folded when first searched.
        mutable std::optional<QString> searchKey;

        bool operator==(const Entry& other) const { return transcription == other.transcription; }
        const QString& key() const;
    };
    /// Newest first; a deque, so that the newest is added in front at no cost for the rest.
    using Entries = std::deque<Entry>;

    /// The dictations that hold the search, newest first.
    Entries matching() const;
    void add(const Transcription& transcription);

    TranscriptionStore& m_history;
    Entries m_all;
    Entries m_shown;
    QString m_searchText;
    Lifetime m_lifetime;
};

} // namespace vocto
