#include "transcription/Multipart.h"

#include <QRegularExpression>

namespace vocto::local {

namespace {

constexpr qsizetype longestBoundary = 70;

std::optional<QByteArray> boundaryOf(const QByteArray& contentType)
{
    static const QRegularExpression pattern(
        R"re(^multipart/form-data\s*;\s*boundary=("?)([^";]+)\1\s*$)re", QRegularExpression::CaseInsensitiveOption);
    const auto match = pattern.match(QString::fromLatin1(contentType));
    if (!match.hasMatch() || match.capturedLength(2) > longestBoundary)
        return std::nullopt;
    return match.captured(2).toLatin1();
}

std::optional<QByteArray> nameOf(const QByteArray& head)
{
    static const QRegularExpression pattern(R"re(^content-disposition:\s*form-data\s*;[^\r\n]*?\bname="([^"]*)")re",
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    const auto match = pattern.match(QString::fromUtf8(head));
    return match.hasMatch() ? std::optional(match.captured(1).toUtf8()) : std::nullopt;
}

} // namespace

std::optional<QMap<QByteArray, QByteArray>> formParts(const QByteArray& contentType, const QByteArray& body)
{
    const auto boundary = boundaryOf(contentType);
    if (!boundary)
        return std::nullopt;
    const QByteArray delimiter = "--" + *boundary;
    if (!body.startsWith(delimiter))
        return std::nullopt;
    QMap<QByteArray, QByteArray> parts;
    qsizetype position = delimiter.size();
    while (true) {
        if (body.mid(position, 2) == "--")
            return parts;
        if (body.mid(position, 2) != "\r\n")
            return std::nullopt;
        const auto headEnd = body.indexOf("\r\n\r\n", position + 2);
        const auto next = body.indexOf("\r\n" + delimiter, position + 2);
        if (headEnd < 0 || next < 0 || headEnd > next)
            return std::nullopt;
        const auto name = nameOf(body.mid(position + 2, headEnd - position - 2));
        if (!name)
            return std::nullopt;
        parts.insert(*name, body.mid(headEnd + 4, next - headEnd - 4));
        position = next + 2 + delimiter.size();
    }
}

} // namespace vocto::local
