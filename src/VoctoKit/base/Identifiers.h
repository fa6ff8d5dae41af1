#pragma once

#include <QUuid>

#include <optional>

namespace vocto {

/// 36 characters, upper case: how identifiers are stored and sent.
inline QString uuidString(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

/// Accepts the 36-character form in either case, and nothing else.
inline std::optional<QUuid> parseUuid(const QString& text)
{
    const auto id = QUuid::fromString(text);
    return uuidString(id) == text.toUpper() ? std::optional(id) : std::nullopt;
}

} // namespace vocto
