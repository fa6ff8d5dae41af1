#pragma once

#include <QDateTime>

#include <optional>

namespace vocto::local {

/// ISO 8601 in UTC to the whole second, such as 2025-03-01T09:30:00Z: what every client reads.
QString dateText(const QDateTime& date);

/// An ISO 8601 date-time with a zone designator, with or without fractions of a second.
std::optional<QDateTime> parseDateText(const QString& text);

} // namespace vocto::local
