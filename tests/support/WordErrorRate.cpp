#include "support/WordErrorRate.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace vocto {

namespace {

QStringList normalizedWords(const QString& text)
{
    static const QRegularExpression punctuation(R"([^\w\s'-])");
    static const QRegularExpression space(R"([\s-]+)");
    return text.toLower().remove(punctuation).split(space, Qt::SkipEmptyParts);
}

} // namespace

double wordErrorRate(const QString& reference, const QString& hypothesis)
{
    const auto expected = normalizedWords(reference);
    const auto heard = normalizedWords(hypothesis);
    std::vector<qsizetype> previous(static_cast<std::size_t>(heard.size()) + 1);
    std::vector<qsizetype> current(previous.size());
    for (std::size_t column = 0; column < previous.size(); ++column)
        previous[column] = static_cast<qsizetype>(column);
    for (qsizetype row = 1; row <= expected.size(); ++row) {
        current[0] = row;
        for (qsizetype column = 1; column <= heard.size(); ++column) {
            const auto substitution = previous[column - 1] + (expected[row - 1] == heard[column - 1] ? 0 : 1);
            current[column] = std::min({substitution, previous[column] + 1, current[column - 1] + 1});
        }
        std::swap(previous, current);
    }
    return expected.isEmpty() ? (heard.isEmpty() ? 0.0 : 1.0)
                              : static_cast<double>(previous.back()) / static_cast<double>(expected.size());
}

} // namespace vocto
