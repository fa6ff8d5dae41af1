#include "VoctoKit/service/APIClient.h"

#include <QStringDecoder>

namespace vocto {

QString Answer::text(const QString& fallback) const
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    QString decoded = decoder(body);
    return decoder.hasError() ? fallback : decoded;
}

std::optional<QString> Answer::errorCode() const
{
    const auto error = json::tryDecode<APIClient::ServerError>(body);
    return error ? std::optional(error->error.code) : std::nullopt;
}

const Answer& Answer::expect(int success, ServerFailure failure, const QString& fallback) const
{
    if (status == success)
        return *this;
    if (status == 401)
        throw VoctoError::unauthorized();
    throw failure(status, text(fallback));
}

APIClient::APIClient(QString sessionToken, ServiceSession& session)
    : m_sessionToken(std::move(sessionToken))
    , m_session(&session)
{
}

HttpRequest APIClient::request(QByteArray method, const QString& path, const QUrlQuery& query) const
{
    if (m_sessionToken.isEmpty())
        throw VoctoError::notAuthenticated();
    auto url = m_session->endpoints().apiURL(path);
    if (!query.isEmpty())
        url.setQuery(query);
    return HttpRequest{
        .method = std::move(method),
        .url = url,
        .headers = {{"Authorization", "Bearer " + m_sessionToken.toUtf8()}},
        .timeLimit = resourceTimeout,
    };
}

HttpRequest APIClient::post(const QString& path, const QJsonValue& body) const
{
    auto result = request("POST", path);
    result.headers.emplaceBack("Content-Type", "application/json");
    result.body = json::serialize(body);
    return result;
}

HttpRequest APIClient::patch(const QString& path, const QJsonValue& body) const
{
    auto result = post(path, body);
    result.method = "PATCH";
    return result;
}

Task<Answer> APIClient::send(HttpRequest request) const
{
    const auto answer = co_await m_session->send(std::move(request));
    co_return Answer{answer.status, answer.body};
}

QUrlQuery sinceQuery(std::optional<qint64> lastEventID)
{
    QUrlQuery query;
    if (lastEventID)
        query.addQueryItem("since_id", QString::number(*lastEventID));
    return query;
}

} // namespace vocto
