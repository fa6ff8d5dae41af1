#pragma once

#include "VoctoKit/base/Error.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrlQuery>

#include <optional>

namespace vocto::local {

enum class Method { get, post, patch, del, other };

/// The signed-in device that sent a request.
struct Caller {
    qint64 device = 0;
    /// Identifies the session without being its token.
    QByteArray tokenDigest;
};

/// What a handler sees of one request.
struct Request {
    Method method = Method::other;
    QString path;
    QUrlQuery query;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    /// The parts of the path that its route leaves open, in order.
    QStringList arguments;
    /// Set for the routes that need a session.
    std::optional<Caller> caller;

    /// The first header of that name, compared without regard to case.
    std::optional<QByteArray> header(const QByteArray& name) const;
};

struct Reply {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;

    static Reply json(const QJsonValue& document, int status = 200);
    static Reply empty(int status);
    static Reply html(const QString& page, int status = 200);
    /// 303: the browser follows it with a GET.
    static Reply redirect(const QUrl& target);

    /// The whole answer as it goes on the wire.
    QByteArray serialize() const;
};

/// A request that the service refuses; `code` is the machine-readable reason in the error body.
class ApiError : public Error {
public:
    ApiError(int status, QString code, const QString& message);

    int status() const { return m_status; }
    const QString& code() const { return m_code; }
    /// {"error": {"code": ..., "message": ...}}
    Reply reply() const;
    /// The same answer on the wire, saying that the connection closes after it.
    QByteArray closingAnswer() const;

    static ApiError badRequest(const QString& message) { return {400, "bad_request", message}; }
    static ApiError unauthorized()
    {
        return {401, "unauthorized", "The session token is missing, expired or revoked."};
    }
    static ApiError notFound() { return {404, "not_found", "There is no such endpoint."}; }

private:
    int m_status;
    QString m_code;
};

/// The JSON object of a request body, or a 400 that says what is wrong with it.
QJsonObject requestObject(const Request& request);

} // namespace vocto::local
