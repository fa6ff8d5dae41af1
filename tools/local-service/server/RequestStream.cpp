#include "server/RequestStream.h"

#include "server/Http.h"
#include "server/RequestStart.h"

namespace vocto::local {

namespace {

QByteArray refusal(int status, const QString& code, const QString& message)
{
    return ApiError(status, code, message).closingAnswer();
}

bool isToken(const QByteArray& name)
{
    return !name.isEmpty() && std::ranges::all_of(name, [](char character) {
        return std::isalnum(static_cast<unsigned char>(character))
            || QByteArrayView("!#$%&'*+-.^_`|~").contains(character);
    });
}

} // namespace

std::optional<QByteArray> RequestHead::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return std::nullopt;
}

ParsedHead parseRequestHead(const QByteArray& bytes)
{
    if (const auto refused = refusalOfRequestStart(bytes))
        return {std::nullopt, *refused};
    auto lines = bytes.split('\n');
    RequestHead head;
    const auto requestLine = lines.front().chopped(1).split(' ');
    head.method = requestLine.value(0);
    head.target = requestLine.value(1);
    bool hasLength = false;
    for (qsizetype index = 1; index < lines.size(); ++index) {
        auto line = lines[index];
        if (!line.endsWith('\r'))
            return index == lines.size() - 1 && line.isEmpty() ? ParsedHead{head, 0} : ParsedHead{std::nullopt, 400};
        line.chop(1);
        if (line.isEmpty())
            break;
        const auto colon = line.indexOf(':');
        if (colon <= 0 || !isToken(line.left(colon)))
            return {std::nullopt, 400};
        const auto name = line.left(colon);
        const auto value = line.mid(colon + 1).trimmed();
        head.headers.append({name, value});
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) {
            bool valid = false;
            const auto length = value.toLongLong(&valid);
            // Two lengths that differ are the start of a smuggled request.
            if (!valid || length < 0
                || !std::ranges::all_of(
                    value, [](char c) { return c >= '0' && c <= '9'; })
                || (hasLength && length != head.contentLength))
                return {std::nullopt, 400};
            head.contentLength = length;
            hasLength = true;
        } else if (name.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0) {
            return {std::nullopt, 411};
        } else if (name.compare("Upgrade", Qt::CaseInsensitive) == 0) {
            head.upgrades = value.compare("websocket", Qt::CaseInsensitive) == 0;
        }
    }
    return {head, 0};
}

RequestStream::RequestStream(Judge judge)
    : m_judge(std::move(judge))
{
}

RequestStream::Outcome RequestStream::take(const QByteArray& bytes)
{
    qsizetype position = 0;
    while (position < bytes.size()) {
        if (m_bodyLeft > 0) {
            const auto taken = std::min<qint64>(m_bodyLeft, bytes.size() - position);
            m_bodyLeft -= taken;
            position += taken;
            continue;
        }
        const auto before = m_head.size();
        m_head += bytes.mid(position, longestHead + 4 - before);
        const auto end = m_head.indexOf("\r\n\r\n");
        if (end < 0) {
            if (const auto refused = refusalOfRequestStart(m_head))
                return {
                    Outcome::Kind::refuse, refusal(*refused, "malformed_request", "This is not an HTTP/1.1 request.")};
            if (m_head.size() > longestHead)
                return {Outcome::Kind::refuse,
                    refusal(431, "head_too_large", "The request's header fields are too large.")};
            return {};
        }
        const auto headSize = end + 4;
        position += headSize - before;
        const auto parsed = parseRequestHead(m_head.left(headSize));
        m_head.clear();
        if (!parsed.head) {
            if (parsed.refusal == 411)
                return {Outcome::Kind::refuse,
                    refusal(411, "length_required", "Send the body with its Content-Length, not in chunks.")};
            return {Outcome::Kind::refuse,
                refusal(parsed.refusal, "malformed_request", "This is not an HTTP/1.1 request.")};
        }
        if (auto answer = m_judge(*parsed.head))
            return {Outcome::Kind::refuse, std::move(*answer), parsed.head->contentLength};
        if (parsed.head->upgrades)
            return {Outcome::Kind::stopWatching, {}};
        m_bodyLeft = parsed.head->contentLength;
    }
    return {};
}

} // namespace vocto::local
