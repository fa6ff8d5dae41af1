#pragma once

#include <QStringList>

#include <optional>

/// Unicode text as a person sees it, on ICU. A "character" is a grapheme cluster.
namespace vocto::text {

QStringList characters(const QString& text);
qsizetype characterCount(const QString& text);
/// The first or the last `count` characters.
QString prefix(const QString& text, qsizetype count);
QString suffix(const QString& text, qsizetype count);

/// The composed form (NFC), in which canonically equal texts have equal code units.
QString normalized(const QString& text);
bool canonicallyEqual(const QString& first, const QString& second);

QString lowercased(const QString& text);
QString uppercased(const QString& text);
/// Composed and case-folded: the key under which texts are compared ignoring case.
QString folded(const QString& text);
bool containsIgnoringCase(const QString& text, const QString& part);
/// Case-folded and without the marks of accents ("Café" and "cafe" give one key): what a search compares.
QString searchKey(const QString& text);

/// Without leading and trailing white space and line breaks.
QString trimmed(const QString& text);
/// Without leading and trailing spaces and tabs; line breaks stay.
QString trimmedSpaces(const QString& text);

/// The non-empty pieces between spaces (U+0020 only: a line break does not part words).
QStringList words(const QString& text);
qsizetype wordCount(const QString& text);

/// None unless the bytes are valid UTF-8.
std::optional<QString> fromUtf8(const QByteArray& bytes);

} // namespace vocto::text
