#include "VoctoLocal/spelling/SpellText.h"

#include <QTextBoundaryFinder>

#include <unicode/uchar.h>

namespace vocto {
namespace {

/// The user-perceived characters of a text, as they are written.
QStringList graphemes(const QString& text)
{
    QStringList result;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        result.append(text.mid(start, finder.position() - start));
        start = finder.position();
    }
    return result;
}

/// The same in canonical composition, so that equivalent characters compare equal.
QStringList characters(const QString& text)
{
    return graphemes(text.normalized(QString::NormalizationForm_C));
}

char32_t firstScalar(const QString& character)
{
    if (character.isEmpty())
        return 0;
    if (character.size() > 1 && character[0].isHighSurrogate() && character[1].isLowSurrogate())
        return QChar::surrogateToUcs4(character[0], character[1]);
    return character[0].unicode();
}

bool isSingleScalar(const QString& character)
{
    return character.size() == 1 || (character.size() == 2 && character[0].isHighSurrogate());
}

bool hasProperty(const QString& character, UProperty property)
{
    return u_hasBinaryProperty(static_cast<UChar32>(firstScalar(character)), property) != 0;
}

bool isLetter(const QString& character)
{
    return hasProperty(character, UCHAR_ALPHABETIC);
}

bool isNumber(const QString& character)
{
    return u_getIntPropertyValue(static_cast<UChar32>(firstScalar(character)), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

bool isUppercase(const QString& character)
{
    if (isSingleScalar(character) && hasProperty(character, UCHAR_UPPERCASE))
        return true;
    if (character.toUpper() != character)
        return false;
    return (isSingleScalar(character) && hasProperty(character, UCHAR_CASED)) || character.toLower() != character;
}

bool isApostrophe(const QString& character)
{
    return character == u"'" || character == u"\u2019" || character == u"\u02BC";
}

bool isWordCharacter(const QStringList& text, qsizetype index)
{
    const QString& character = text[index];
    if (character == u"-") {
        return index > 0 && isLetter(text[index - 1]) && index + 1 < text.size() && isLetter(text[index + 1]);
    }
    return isLetter(character) || isNumber(character) || isApostrophe(character);
}

bool isAllCapitals(const QString& word)
{
    const QString composed = word.normalized(QString::NormalizationForm_C);
    return composed.toUpper().normalized(QString::NormalizationForm_C) == composed;
}

/// "iPhone", "McDonald", "ABCdef": a letter that is not a capital, and a capital after the first character.
bool hasMixedCase(const QStringList& word)
{
    for (const QString& character : word) {
        if (isUppercase(character) || !isLetter(character))
            continue;
        return std::any_of(word.begin() + 1, word.end(), isUppercase);
    }
    return false;
}

} // namespace

std::vector<TextToken> tokenize(const QString& text)
{
    std::vector<TextToken> tokens;
    // As written: the tokens join back into the very text, composed or not.
    const QStringList textCharacters = graphemes(text);
    QString pending;
    bool inWord = false;
    bool hasNumber = false;
    for (qsizetype index = 0; index < textCharacters.size(); ++index) {
        const bool wordCharacter = isWordCharacter(textCharacters, index);
        if (wordCharacter && !inWord) {
            if (!pending.isEmpty())
                tokens.push_back({std::exchange(pending, {}), false});
            inWord = true;
            hasNumber = isNumber(textCharacters[index]);
        } else if (wordCharacter) {
            hasNumber = hasNumber || isNumber(textCharacters[index]);
        } else if (inWord) {
            if (!pending.isEmpty())
                tokens.push_back({std::exchange(pending, {}), !hasNumber});
            hasNumber = false;
            inWord = false;
        }
        pending += textCharacters[index];
    }
    if (!pending.isEmpty())
        tokens.push_back({pending, inWord && !hasNumber});
    return tokens;
}

bool shouldSkipWord(const QString& word, Language language)
{
    const QStringList letters = characters(word);
    if (letters.size() < 3 || std::any_of(letters.begin(), letters.end(), isNumber))
        return true;
    const bool allLetters = std::all_of(letters.begin(), letters.end(), isLetter);
    if (letters.size() < 6 && allLetters && isAllCapitals(word))
        return true;
    if (hasMixedCase(letters))
        return true;
    const bool cyrillicText = language == Language::ukrainian || language == Language::russian;
    return cyrillicText && allLetters && !containsNonASCII(word);
}

bool containsNonASCII(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar unit) { return unit.unicode() >= 0x80; });
}

int editDistance(const QString& first, const QString& second)
{
    const QStringList a = characters(first);
    const QStringList b = characters(second);
    const auto m = static_cast<size_t>(a.size());
    const auto n = static_cast<size_t>(b.size());
    if (m == 0)
        return static_cast<int>(n);
    if (n == 0)
        return static_cast<int>(m);
    std::vector<std::vector<int>> d(m + 1, std::vector<int>(n + 1));
    for (size_t i = 0; i <= m; ++i)
        d[i][0] = static_cast<int>(i);
    for (size_t j = 0; j <= n; ++j)
        d[0][j] = static_cast<int>(j);
    for (size_t i = 1; i <= m; ++i) {
        for (size_t j = 1; j <= n; ++j) {
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[m][n];
}

QString transferCase(const QString& word, const QString& suggestion)
{
    const QStringList letters = characters(word);
    if (letters.size() >= 2 && isAllCapitals(word))
        return suggestion.toUpper();
    if (!letters.isEmpty() && isUppercase(letters.first())) {
        const QString composed = suggestion.normalized(QString::NormalizationForm_C);
        const QStringList suggested = characters(composed);
        if (suggested.isEmpty())
            return suggestion;
        return suggested.first().toUpper() + composed.mid(suggested.first().size()).toLower();
    }
    return suggestion.toLower();
}

} // namespace vocto
