#include "VoctoKit/dictation/SnippetExpander.h"

#include <algorithm>
#include <map>
#include <optional>

namespace vocto {

namespace {

quint32 pairKey(QChar before, QChar after)
{
    return quint32(before.unicode()) << 16 | after.unicode();
}

/// Pieces are ordered by labels with room between them, so that a piece put between two others needs no
/// renumbering of the rest; only when the room runs out are all of them numbered again.
constexpr quint64 labelSpace = quint64(1) << 63;

} // namespace

/// One text on its way through the snippets. The text is a list of pieces, each a stretch of the text itself or of
/// one inserted content (an instance of it), in folded positions. A unit is known for good by its instance and its
/// position there: pieces are only cut, never moved or joined.
class SnippetExpander::Run {
public:
    Run(const SnippetExpander& expander, const QString& text)
        : m_expander(expander)
        , m_text(text)
        , m_folded(text)
        , m_inText(expander.m_entries.size())
        , m_pending(expander.m_entries.size())
        , m_instancesOf(expander.m_entries.size())
    {
        m_sources.push_back(-1);
        if (!m_folded.folded().isEmpty())
            link(-1, {addPiece(0, 0, m_folded.folded().size())}, -1);
        for (const auto& found : expander.m_names.findAll(m_folded.folded())) {
            if (m_folded.isOriginalPosition(found.start) && m_folded.isOriginalPosition(found.end))
                m_inText[found.pattern].push_back(found.start);
        }
    }

    void expand(int snippet)
    {
        const auto length = m_expander.m_entries[snippet].foldedName.size();
        std::vector<Match> found;
        for (const auto start : m_inText[snippet]) {
            if (const auto piece = pieceHolding(0, start, start + length))
                found.push_back({{*piece, start}, {*piece, start + length}});
        }
        for (const auto& [source, start] : m_expander.m_inContents[snippet]) {
            for (const auto instance : m_instancesOf[source]) {
                if (const auto piece = pieceHolding(instance, start, start + length))
                    found.push_back({{*piece, start}, {*piece, start + length}});
            }
        }
        for (const auto& pending : m_pending[snippet]) {
            if (auto match = across(pending, snippet))
                found.push_back(*match);
        }
        if (found.empty())
            return;

        // From the start of the text on, without overlaps; a match found twice overlaps itself.
        std::ranges::sort(
            found, [&](const Match& first, const Match& second) { return precedes(first.start, second.start); });
        std::vector<Match> taken;
        for (const auto& match : found) {
            if (taken.empty() || !precedes(match.start, taken.back().end))
                taken.push_back(match);
        }
        // From the end back, so that the places of the matches still to replace stay as they were found.
        for (auto match = taken.rbegin(); match != taken.rend(); ++match)
            replace(*match, snippet);
        m_changed = true;
    }

    QString result() const
    {
        if (!m_changed)
            return m_text;
        QString result;
        for (auto piece = m_first; piece >= 0; piece = m_pieces[piece].next) {
            const auto& folded = foldedOf(m_pieces[piece].instance);
            const auto start = folded.originalPosition(m_pieces[piece].start);
            const auto end = folded.originalPosition(m_pieces[piece].end);
            result.append(QStringView(originalOf(m_pieces[piece].instance)).sliced(start, end - start));
        }
        return result;
    }

private:
    struct Piece {
        int instance;
        qsizetype start;
        qsizetype end;
        int previous = -1;
        int next = -1;
        quint64 label = 0;
    };
    /// A folded position in a piece's instance.
    struct Place {
        int piece;
        qsizetype position;
    };
    /// The end lies in the piece that holds the match's last unit.
    struct Match {
        Place start;
        Place end;
    };
    /// A place where two pieces met when it was made, by the first unit behind it, and how many units of a name
    /// would stand before it.
    struct Pending {
        int instance;
        qsizetype position;
        qsizetype before;
    };

    const FoldedText& foldedOf(int instance) const
    {
        const auto source = m_sources[instance];
        return source < 0 ? m_folded : m_expander.m_entries[source].foldedContent;
    }
    const QString& originalOf(int instance) const
    {
        const auto source = m_sources[instance];
        return source < 0 ? m_text : m_expander.m_entries[source].content;
    }
    QChar unitAt(int piece, qsizetype position) const { return foldedOf(m_pieces[piece].instance).folded()[position]; }

    bool precedes(const Place& first, const Place& second) const
    {
        return std::pair(m_pieces[first.piece].label, first.position)
            < std::pair(m_pieces[second.piece].label, second.position);
    }

    /// The piece that still holds an instance's units from `start` to `end`.
    std::optional<int> pieceHolding(int instance, qsizetype start, qsizetype end) const
    {
        auto after = m_byStart.upper_bound({instance, start});
        if (after == m_byStart.begin())
            return std::nullopt;
        const auto& [key, piece] = *std::prev(after);
        if (key.first != instance || m_pieces[piece].end < end)
            return std::nullopt;
        return piece;
    }

    /// The name, if it stands across a place where pieces meet.
    std::optional<Match> across(const Pending& pending, int snippet) const
    {
        const auto behind = pieceHolding(pending.instance, pending.position, pending.position + 1);
        if (!behind || m_pieces[*behind].start != pending.position)
            return std::nullopt;
        auto piece = *behind;
        auto position = pending.position;
        for (auto rest = pending.before; rest > 0;) {
            piece = m_pieces[piece].previous;
            if (piece < 0)
                return std::nullopt;
            const auto available = m_pieces[piece].end - m_pieces[piece].start;
            position = m_pieces[piece].end - std::min(rest, available);
            rest -= std::min(rest, available);
        }
        const Place start{piece, position};
        const auto& name = m_expander.m_entries[snippet].foldedName;
        for (const auto unit : name) {
            if (position == m_pieces[piece].end) {
                piece = m_pieces[piece].next;
                if (piece < 0)
                    return std::nullopt;
                position = m_pieces[piece].start;
            }
            if (unitAt(piece, position) != unit)
                return std::nullopt;
            ++position;
        }
        if (!foldedOf(m_pieces[start.piece].instance).isOriginalPosition(start.position)
            || !foldedOf(m_pieces[piece].instance).isOriginalPosition(position))
            return std::nullopt;
        return Match{start, {piece, position}};
    }

    int addPiece(int instance, qsizetype start, qsizetype end)
    {
        m_pieces.push_back({instance, start, end});
        const auto piece = int(m_pieces.size() - 1);
        m_byStart.emplace(std::pair(instance, start), piece);
        return piece;
    }
    void dropPiece(int piece) { m_byStart.erase({m_pieces[piece].instance, m_pieces[piece].start}); }
    void startPieceAt(int piece, qsizetype start)
    {
        dropPiece(piece);
        m_pieces[piece].start = start;
        m_byStart.emplace(std::pair(m_pieces[piece].instance, start), piece);
    }

    /// Puts new pieces between `left` and `right` (-1 for the text's edges), which are neighbours once the pieces
    /// between them are gone, and notes where names may now stand across the places where pieces meet.
    void link(int left, const std::vector<int>& newcomers, int right, int snippet = -1)
    {
        std::vector<int> chain;
        if (left >= 0)
            chain.push_back(left);
        chain.insert(chain.end(), newcomers.begin(), newcomers.end());
        if (right >= 0)
            chain.push_back(right);
        for (size_t index = 0; index + 1 < chain.size(); ++index) {
            m_pieces[chain[index]].next = chain[index + 1];
            m_pieces[chain[index + 1]].previous = chain[index];
        }
        if (!chain.empty()) {
            m_pieces[chain.front()].previous = left >= 0 ? m_pieces[left].previous : -1;
            m_pieces[chain.back()].next = right >= 0 ? m_pieces[right].next : -1;
        }
        if (left < 0)
            m_first = chain.empty() ? -1 : chain.front();

        const auto low = left >= 0 ? m_pieces[left].label : 0;
        const auto high = right >= 0 ? m_pieces[right].label : labelSpace;
        const auto step = (high - low) / (newcomers.size() + 1);
        if (step == 0) {
            relabel();
        } else {
            for (size_t index = 0; index < newcomers.size(); ++index)
                m_pieces[newcomers[index]].label = low + step * (index + 1);
        }

        for (size_t index = 0; index + 1 < chain.size(); ++index)
            notePlace(chain[index], chain[index + 1], snippet);
    }

    void relabel()
    {
        quint64 count = 0;
        for (auto piece = m_first; piece >= 0; piece = m_pieces[piece].next)
            ++count;
        const auto step = labelSpace / (count + 1);
        quint64 label = 0;
        for (auto piece = m_first; piece >= 0; piece = m_pieces[piece].next)
            m_pieces[piece].label = label += step;
    }

    /// Where `left` meets `right`, only a later snippet's name that holds their two units there can stand across.
    void notePlace(int left, int right, int snippet)
    {
        const auto found = m_expander.m_splits.find(
            pairKey(unitAt(left, m_pieces[left].end - 1), unitAt(right, m_pieces[right].start)));
        if (found == m_expander.m_splits.end())
            return;
        const auto& splits = found->second;
        for (auto split = std::ranges::upper_bound(splits, snippet, {}, &Split::snippet); split != splits.end();
            ++split)
            m_pending[split->snippet].push_back({m_pieces[right].instance, m_pieces[right].start, split->before});
    }

    void replace(const Match& match, int snippet)
    {
        const auto first = match.start.piece;
        const auto last = match.end.piece;
        const auto before = m_pieces[first].previous;
        const auto after = m_pieces[last].next;
        const auto tailEnd = m_pieces[last].end;
        for (auto piece = m_pieces[first].next; first != last && piece != last; piece = m_pieces[piece].next)
            dropPiece(piece);

        auto left = first;
        if (match.start.position > m_pieces[first].start) {
            m_pieces[first].end = match.start.position;
        } else {
            dropPiece(first);
            left = before;
        }

        std::vector<int> newcomers;
        const auto instance = int(m_sources.size());
        m_sources.push_back(snippet);
        m_instancesOf[snippet].push_back(instance);
        if (const auto size = m_expander.m_entries[snippet].foldedContent.folded().size(); size > 0)
            newcomers.push_back(addPiece(instance, 0, size));

        auto right = after;
        if (match.end.position < tailEnd) {
            if (first == last) {
                newcomers.push_back(addPiece(m_pieces[last].instance, match.end.position, tailEnd));
            } else {
                startPieceAt(last, match.end.position);
                right = last;
            }
        } else if (first != last) {
            dropPiece(last);
        }
        link(left, newcomers, right, snippet);
    }

    const SnippetExpander& m_expander;
    const QString& m_text;
    const FoldedText m_folded;
    /// For each entry, the starts of its name in the text.
    std::vector<std::vector<qsizetype>> m_inText;
    /// For each entry, the places to look at where pieces met.
    std::vector<std::vector<Pending>> m_pending;
    /// For each instance, its entry, or -1 for the text.
    std::vector<int> m_sources;
    std::vector<std::vector<int>> m_instancesOf;
    std::vector<Piece> m_pieces;
    /// The pieces still in the text, by their instance and start.
    std::map<std::pair<int, qsizetype>, int> m_byStart;
    int m_first = -1;
    bool m_changed = false;
};

SnippetExpander::SnippetExpander(const std::vector<Snippet>& snippets)
{
    std::vector<QString> names;
    for (const auto& snippet : snippets) {
        if (snippet.name.isEmpty())
            continue;
        m_entries.push_back({snippet.content, FoldedText(snippet.content), FoldedText::fold(snippet.name)});
        names.push_back(m_entries.back().foldedName);
    }
    if (m_entries.empty())
        return;
    m_names = PatternSearch(names);
    m_inContents.resize(m_entries.size());
    for (int source = 0; source < int(m_entries.size()); ++source) {
        const auto& folded = m_entries[source].foldedContent;
        for (const auto& found : m_names.findAll(folded.folded())) {
            if (found.pattern > source && folded.isOriginalPosition(found.start)
                && folded.isOriginalPosition(found.end))
                m_inContents[found.pattern].push_back({source, found.start});
        }
    }
    for (int index = 0; index < int(m_entries.size()); ++index) {
        const auto& name = m_entries[index].foldedName;
        for (qsizetype before = 1; before < name.size(); ++before)
            m_splits[pairKey(name[before - 1], name[before])].push_back({index, before});
    }
}

QString SnippetExpander::apply(const QString& text) const
{
    if (m_entries.empty())
        return text;
    Run run(*this, text);
    for (int snippet = 0; snippet < int(m_entries.size()); ++snippet)
        run.expand(snippet);
    return run.result();
}

} // namespace vocto
