#pragma once

#include <QDateTime>

#include <optional>

namespace vocto {

/// Reads an internet date-time such as "2026-03-01T09:30:00Z" or "2026-03-01T11:30:00.250+02:00": a full date, a
/// full time with or without a fraction of a second, and a zone. Anything else is none.
std::optional<QDateTime> parseInternetDate(const QString& text);

} // namespace vocto
