#pragma once

#include <QSet>
#include <QStringList>

#include <map>
#include <optional>
#include <variant>

/// What keeps a bad reply of the language model from replacing what the user said.
namespace vocto::replies {

/// The writing systems that a tone rewrite must keep.
enum class Script { cyrillic, latin, greek, hebrew, arabic, cjk };

/// A writing system counts in the input from this many letters on.
constexpr qsizetype scriptMinimum = 5;
/// Most missing words that a rejection names.
constexpr qsizetype missingWordsSample = 5;

/// Without think blocks and the given tags, trimmed.
QString sanitize(QString reply, const QStringList& stripTags);
/// Empty, or nothing but dots.
bool isPlaceholder(const QString& reply);

/// The lower-cased runs of letters and digits.
QStringList contentWords(const QString& text);
std::optional<Script> script(const QString& character);
/// Each script of the input with at least `scriptMinimum` letters and none in the reply, with its input count.
std::map<Script, qsizetype> droppedScripts(const QString& input, const QString& reply);
/// "cyrillic:12->0, ..."
QString describe(const std::map<Script, qsizetype>& dropped);

struct LengthOutOfBounds {
    qsizetype input;
    qsizetype reply;
};
struct ScriptsDropped {
    QString scripts;
};
struct WordsMissing {
    QStringList sample;
};
struct TooFewWords {
    qsizetype input;
    qsizetype reply;
};
using Problem = std::variant<LengthOutOfBounds, ScriptsDropped, WordsMissing, TooFewWords>;

/// A rewrite between a third of the input's length and three times it.
std::optional<Problem> checkToneLength(const QString& input, const QString& reply);
std::optional<Problem> checkToneScripts(const QString& input, const QString& reply);
/// Every content word of the input but the fillers must be in the reply, and the reply must keep at least
/// `wordDropThreshold` times as many distinct ones.
std::optional<Problem> checkCleanup(
    const QString& input, const QString& reply, const QStringList& fillerWords, double wordDropThreshold);

} // namespace vocto::replies
