#include "server/Http.h"

#include "VoctoKit/base/Json.h"

#include <QJsonObject>
#include <QUrl>

namespace vocto::local {

namespace {

QByteArray reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 303:
        return "See Other";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 409:
        return "Conflict";
    case 411:
        return "Length Required";
    case 413:
        return "Content Too Large";
    case 414:
        return "URI Too Long";
    case 422:
        return "Unprocessable Content";
    case 431:
        return "Request Header Fields Too Large";
    case 501:
        return "Not Implemented";
    case 503:
        return "Service Unavailable";
    default:
        return status < 500 ? "Client Error" : "Server Error";
    }
}

} // namespace

std::optional<QByteArray> Request::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return std::nullopt;
}

Reply Reply::json(const QJsonValue& document, int status)
{
    return {status, "application/json", json::serialize(document), {}};
}

Reply Reply::empty(int status)
{
    return {status, {}, {}, {}};
}

Reply Reply::html(const QString& page, int status)
{
    return {status, "text/html; charset=utf-8", page.toUtf8(),
        {{"Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'"}, {"X-Frame-Options", "DENY"}}};
}

Reply Reply::redirect(const QUrl& target)
{
    // The target carries a session token: keep it out of caches and of the next page's referrer.
    return {303, {}, {}, {{"Location", target.toEncoded()}, {"Referrer-Policy", "no-referrer"}}};
}

QByteArray Reply::serialize() const
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status) + "\r\n";
    if (!contentType.isEmpty())
        head += "Content-Type: " + contentType + "\r\n";
    for (const auto& [name, value] : headers)
        head += name + ": " + value + "\r\n";
    head += "Cache-Control: no-store\r\n";
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n";
    return head + body;
}

ApiError::ApiError(int status, QString code, const QString& message)
    : Error(message)
    , m_status(status)
    , m_code(std::move(code))
{
}

Reply ApiError::reply() const
{
    return Reply::json(QJsonObject{{"error", QJsonObject{{"code", m_code}, {"message", messageOf(*this)}}}}, m_status);
}

QByteArray ApiError::closingAnswer() const
{
    auto answer = reply();
    answer.headers.append(QPair<QByteArray, QByteArray>("Connection", "close"));
    return answer.serialize();
}

QJsonObject requestObject(const Request& request)
{
    try {
        const auto document = json::parse(request.body);
        if (!document.isObject())
            throw ApiError::badRequest("The body must be a JSON object.");
        return document.toObject();
    } catch (const json::DecodingError& error) {
        throw ApiError::badRequest(messageOf(error));
    }
}

} // namespace vocto::local
