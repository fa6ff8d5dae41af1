#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QSet>

#include <vector>

namespace vocto {

/// A list whose rows each have a key of their own. A new version of the rows is announced as the rows that went,
/// came and changed, so that a view keeps its scroll position and the rows it has already made.
class KeyedListModel : public QAbstractListModel {
protected:
    using QAbstractListModel::QAbstractListModel;

    /// Beyond this many separate stretches of rows that went or came, one reset costs the view less.
    static constexpr int scatteredChanges = 64;

    /// Turns `rows` into `fresh`. Each key is in a list once, and the rows that both lists hold are in the same
    /// order in each; where they are not, the list is reset.
    template <typename Rows, typename KeyOf>
    void replaceRows(Rows& rows, Rows fresh, KeyOf keyOf);

private:
    template <typename Rows>
    void resetRows(Rows& rows, Rows fresh)
    {
        beginResetModel();
        rows = std::move(fresh);
        endResetModel();
    }
};

template <typename Rows, typename KeyOf>
void KeyedListModel::replaceRows(Rows& rows, Rows fresh, KeyOf keyOf)
{
    using Key = std::decay_t<decltype(keyOf(fresh.front()))>;
    QHash<Key, int> freshPlace;
    freshPlace.reserve(static_cast<qsizetype>(fresh.size()));
    for (int place = 0; place < static_cast<int>(fresh.size()); ++place)
        freshPlace.insert(keyOf(fresh[static_cast<size_t>(place)]), place);

    // The stretches of rows that went, first and last, and whether the kept ones are still in order.
    std::vector<std::pair<int, int>> gone;
    QSet<Key> keptKeys;
    int lastKept = -1;
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const auto found = freshPlace.constFind(keyOf(rows[static_cast<size_t>(row)]));
        if (found == freshPlace.cend()) {
            if (!gone.empty() && gone.back().second == row - 1)
                gone.back().second = row;
            else
                gone.emplace_back(row, row);
            continue;
        }
        if (*found < lastKept)
            return resetRows(rows, std::move(fresh));
        lastKept = *found;
        keptKeys.insert(keyOf(rows[static_cast<size_t>(row)]));
    }
    auto stretches = static_cast<int>(gone.size());
    for (size_t place = 0; place < fresh.size() && stretches <= scatteredChanges; ++place)
        if (!keptKeys.contains(keyOf(fresh[place])) && (place == 0 || keptKeys.contains(keyOf(fresh[place - 1]))))
            ++stretches;
    if (stretches > scatteredChanges)
        return resetRows(rows, std::move(fresh));

    for (auto stretch = gone.rbegin(); stretch != gone.rend(); ++stretch) {
        beginRemoveRows({}, stretch->first, stretch->second);
        rows.erase(rows.begin() + stretch->first, rows.begin() + stretch->second + 1);
        endRemoveRows();
    }
    // What is left is in `fresh`, in its order: the rows between two kept ones came.
    for (int place = 0; place < static_cast<int>(fresh.size());) {
        const auto at = static_cast<size_t>(place);
        const int next = at < rows.size() ? freshPlace.value(keyOf(rows[at])) : static_cast<int>(fresh.size());
        if (next == place) {
            if (!(rows[at] == fresh[at])) {
                rows[at] = std::move(fresh[at]);
                Q_EMIT dataChanged(index(place), index(place));
            }
            ++place;
            continue;
        }
        beginInsertRows({}, place, next - 1);
        rows.insert(rows.begin() + place, std::make_move_iterator(fresh.begin() + place),
            std::make_move_iterator(fresh.begin() + next));
        endInsertRows();
        place = next;
    }
}

} // namespace vocto
