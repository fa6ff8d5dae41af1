#pragma once

#include "VoctoKit/base/Async.h"
#include "VoctoKit/base/Clock.h"
#include "VoctoKit/service/CertificatePinning.h"
#include "VoctoKit/service/Endpoints.h"

#include <QNetworkAccessManager>

namespace vocto {

/// A request that reached no HTTP answer: no connection, a refused certificate, a time-out or a cancellation.
class TransportError : public Error {
public:
    enum class Reason { connectionFailed, certificateRefused, timedOut, cancelled, answerTooLarge };

    TransportError(Reason reason, const QString& message)
        : Error(message)
        , m_reason(reason)
    {
    }

    Reason reason() const { return m_reason; }

private:
    Reason m_reason;
};

struct HttpRequest {
    enum class Caching { protocolDefault, reloadIgnoringLocalData };

    QByteArray method = "GET";
    QUrl url;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    Caching caching = Caching::protocolDefault;
    /// Gives up after this long even while the answer makes progress. Without it only `ServiceSession::idleLimit`
    /// applies.
    std::optional<Duration> timeLimit;
    /// How long the answer may make no progress, in place of `ServiceSession::idleLimit`: a service that
    /// recognises a long recording sends nothing meanwhile.
    std::optional<Duration> idleLimit;
};

struct HttpAnswer {
    int status = 0;
    QByteArray body;
};

/// The one long-lived network manager behind every short-lived client of the service, and its pinning. Objects that
/// wait on a reply may be destroyed meanwhile; this one may not, so it is made once and kept.
class ServiceSession {
public:
    /// Gives up on a request that makes no progress for this long.
    static constexpr Duration idleLimit = 60s;
    /// The service answers with small JSON documents; a larger answer is cut off rather than held in memory.
    static constexpr qint64 maxAnswerBytes = 32 * 1024 * 1024;

    /// Throws `ConfigurationError` for endpoints that cannot work.
    ServiceSession(Endpoints endpoints, Clock& clock, QList<QSslCertificate> anchors);
    ServiceSession(const ServiceSession&) = delete;
    ServiceSession& operator=(const ServiceSession&) = delete;

    /// The process's session over `Endpoints::current()`, the system clock and the system's anchors.
    static ServiceSession& shared();

    const Endpoints& endpoints() const { return m_endpoints; }
    Clock& clock() const { return m_clock; }
    const CertificatePinning& pinning() const { return m_pinning; }

    /// Sends the request once. Any HTTP answer comes back, whatever its status; anything else is a `TransportError`.
    /// Redirects are followed only within one origin, so the request's headers never reach another.
    Task<HttpAnswer> send(HttpRequest request);

private:
    Endpoints m_endpoints;
    Clock& m_clock;
    CertificatePinning m_pinning;
    QNetworkAccessManager m_network;
};

} // namespace vocto
