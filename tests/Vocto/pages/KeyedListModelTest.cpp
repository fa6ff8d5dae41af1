#include "Vocto/pages/KeyedListModel.h"
#include "support/Testing.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace vocto {
namespace {

/// Rows of a letter, the key, and a figure that may change.
class Letters final : public KeyedListModel {
public:
    struct Row {
        QChar key;
        int figure = 0;
        bool operator==(const Row&) const = default;
    };

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(rows.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        const auto& row = rows.at(static_cast<size_t>(index.row()));
        return QString("%1%2").arg(row.key).arg(row.figure);
    }
    void show(const QString& letters, int figure = 0)
    {
        std::vector<Row> fresh;
        for (const auto letter : letters)
            fresh.push_back({letter, figure});
        replaceRows(rows, std::move(fresh), [](const Row& row) { return row.key; });
    }
    QString shown() const
    {
        QString letters;
        for (const auto& row : rows)
            letters += row.key;
        return letters;
    }

    std::vector<Row> rows;
};

TEST(KeyedListModel, MovesToTheNewRowsByTheFewestChangesOrResetsWhenTheyAreReordered)
{
    struct Case {
        QString before;
        QString after;
        bool reset;
    };
    const std::vector<Case> cases{
        {"", "abc", false},
        {"abc", "xabc", false},
        {"abc", "ab", false},
        {"abcdef", "xbdyf", false},
        {"abc", "", false},
        {"abc", "abc", false},
        {"abc", "cab", true},
        {"abc", "acb", true},
    };
    for (const auto& [before, after, reset] : cases) {
        Letters letters;
        letters.show(before);
        const QAbstractItemModelTester tester(&letters, QAbstractItemModelTester::FailureReportingMode::Fatal);
        const QSignalSpy resets(&letters, &QAbstractItemModel::modelReset);
        letters.show(after);
        EXPECT_EQ(letters.shown(), after) << before.toStdString();
        EXPECT_EQ(resets.count(), reset ? 1 : 0) << before.toStdString() << " to " << after.toStdString();
    }
}

TEST(KeyedListModel, AChangedRowIsAnnouncedAloneAndAScatteredChangeResets)
{
    Letters letters;
    letters.show("abc");
    const QSignalSpy changed(&letters, &QAbstractItemModel::dataChanged);
    const QSignalSpy resets(&letters, &QAbstractItemModel::modelReset);
    letters.show("abc");
    EXPECT_EQ(changed.count(), 0) << "an equal row is no change";
    letters.show("abc", 7);
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(letters.data(letters.index(2), Qt::DisplayRole), "c7");

    QString every, everyOther;
    for (char16_t letter = u'\u0100'; letter < u'\u0200'; ++letter) {
        every += QChar(letter);
        if (letter % 2)
            everyOther += QChar(letter);
    }
    letters.show(every);
    EXPECT_EQ(resets.count(), 0);
    letters.show(everyOther);
    EXPECT_EQ(resets.count(), 1) << "128 stretches went";
    EXPECT_EQ(letters.shown(), everyOther);
}

} // namespace
} // namespace vocto
