#include "VoctoKit/account/InternetDate.h"

#include <QRegularExpression>

namespace vocto {

std::optional<QDateTime> parseInternetDate(const QString& text)
{
    // Qt's own reader also takes dates without a zone, which it would read as local time.
    static const QRegularExpression form(
        R"(^\d{4}-\d{2}-\d{2}T([01]\d|2[0-3]):[0-5]\d:([0-5]\d|60)(\.\d+)?(Z|[+-]\d{2}:\d{2})$)");
    const auto upper = text.toUpper();
    if (!form.match(upper).hasMatch())
        return std::nullopt;
    const auto date = QDateTime::fromString(upper, Qt::ISODateWithMs);
    return date.isValid() ? std::optional(date.toUTC()) : std::nullopt;
}

} // namespace vocto
