#pragma once

#include "Vocto/pages/KeyedListModel.h"
#include "VoctoKit/data/TranscriptionStore.h"

#include <QtQmlIntegration>

namespace vocto {

/// The history page's list: every dictation, newest first, narrowed to those whose texts hold the search, ignoring
/// case and accents. It follows the saved changes of the history, row by row, so that the list keeps its place.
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
        QString searchKey;

        bool operator==(const Entry&) const = default;
    };

    /// The dictations that hold the search, newest first.
    std::vector<Entry> matching() const;

    TranscriptionStore& m_history;
    std::vector<Entry> m_all;
    std::vector<Entry> m_shown;
    QString m_searchText;
    Lifetime m_lifetime;
};

} // namespace vocto
