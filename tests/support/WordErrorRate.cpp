#include "support/WordErrorRate.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace vocto {

namespace {

/// A number below a billion in English words: "20" and "twenty" are the same words said.
QStringList numberWords(qlonglong number)
{
    static const QStringList ones{"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
        "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
    static const QStringList tens{"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
    if (number < 20)
        return {ones[number]};
    if (number < 100)
        return QStringList{tens[number / 10]} + (number % 10 != 0 ? QStringList{ones[number % 10]} : QStringList{});
    for (const auto& [size, name] : {std::pair{1'000'000LL, "million"}, {1'000LL, "thousand"}, {100LL, "hundred"}}) {
        if (number >= size)
            return numberWords(number / size) + QStringList{name}
            + (number % size != 0 ? numberWords(number % size) : QStringList{});
    }
    return {};
}

QStringList normalizedWords(const QString& text)
{
    static const QRegularExpression punctuation(R"([^\w\s'-])");
    static const QRegularExpression space(R"([\s-]+)");
    static const QRegularExpression number(R"(^\d{1,9}$)");
    QStringList words;
    for (const auto& word : text.toLower().remove(punctuation).split(space, Qt::SkipEmptyParts))
        words += number.match(word).hasMatch() ? numberWords(word.toLongLong()) : QStringList{word};
    return words;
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
