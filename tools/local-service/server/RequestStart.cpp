#include "server/RequestStart.h"

#include <QRegularExpression>

namespace vocto::local {

namespace {

constexpr qsizetype longestRequestLine = 8192;

} // namespace

std::optional<int> refusalOfRequestStart(const QByteArray& start)
{
    const auto lineEnd = start.indexOf("\r\n");
    if (lineEnd < 0)
        return start.size() > longestRequestLine ? std::optional(414) : std::nullopt;
    static const QRegularExpression requestLine(R"(^[A-Z]+ [\x21-\x7e]+ HTTP/1\.[01]$)");
    return requestLine.match(QString::fromLatin1(start.left(lineEnd))).hasMatch() ? std::nullopt : std::optional(400);
}

} // namespace vocto::local
