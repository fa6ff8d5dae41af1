#include "state/DateText.h"

namespace vocto::local {

QString dateText(const QDateTime& date)
{
    return date.toUTC().toString("yyyy-MM-ddTHH:mm:ss'Z'");
}

std::optional<QDateTime> parseDateText(const QString& text)
{
    const auto date = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!date.isValid() || date.timeSpec() == Qt::LocalTime)
        return std::nullopt;
    return date.toUTC();
}

} // namespace vocto::local
