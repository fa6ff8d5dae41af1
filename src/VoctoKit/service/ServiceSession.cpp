#include "VoctoKit/service/ServiceSession.h"

#include <QNetworkReply>
#include <QSslConfiguration>

namespace vocto {

namespace {

QNetworkRequest networkRequest(const HttpRequest& request)
{
    QNetworkRequest result(request.url);
    // A reused HTTP/2 connection could carry a request over a connection that pinning refused.
    result.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    result.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    result.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
        request.caching == HttpRequest::Caching::reloadIgnoringLocalData ? QNetworkRequest::AlwaysNetwork
                                                                         : QNetworkRequest::PreferNetwork);
    result.setTransferTimeout(0); // the clock decides, so that tests can move time
    for (const auto& [name, value] : request.headers)
        result.setRawHeader(name, value);
    return result;
}

struct Watch {
    Timer idle;
    bool timedOut = false;
    bool tooLarge = false;
};

TransportError transportFailure(const QNetworkReply& reply, const Watch& watch)
{
    using Reason = TransportError::Reason;
    if (watch.timedOut)
        return {Reason::timedOut, "The request timed out."};
    if (watch.tooLarge)
        return {Reason::answerTooLarge, "The service's answer is too large."};
    switch (reply.error()) {
    case QNetworkReply::SslHandshakeFailedError:
        return {Reason::certificateRefused, "The service's certificate was refused."};
    case QNetworkReply::OperationCanceledError:
        return {Reason::cancelled, "The request was cancelled."};
    default:
        // Only the origin: the rest of the address may carry what is nobody's business in a message.
        return {Reason::connectionFailed,
            QString("Could not reach the service at %1 (%2). Check the network connection, or that the service runs, "
                    "and try again.")
                .arg(reply.url().toString(
                         QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment),
                    reply.errorString())};
    }
}

/// The reply's outcome, with a limit on the time that it may make no progress.
Task<HttpAnswer> finish(QNetworkReply* reply, Clock* clock)
{
    const auto watch = std::make_shared<Watch>();
    const auto restart = [reply, watch, clock] {
        watch->idle = clock->after(ServiceSession::idleLimit, [reply, watch] {
            watch->timedOut = true;
            reply->abort();
        });
    };
    restart();
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply, restart);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, watch, restart](qint64 received) {
        restart();
        if (received > ServiceSession::maxAnswerBytes) {
            watch->tooLarge = true;
            reply->abort();
        }
    });

    const Promise<HttpAnswer> outcome;
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, watch, outcome] {
        watch->idle.reset();
        const auto status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (status.isValid() && !watch->timedOut && !watch->tooLarge)
            outcome.resolve(HttpAnswer{status.toInt(), reply->readAll()});
        else
            outcome.reject(transportFailure(*reply, *watch));
        reply->deleteLater();
    });
    co_return co_await outcome.task();
}

} // namespace

ServiceSession::ServiceSession(Endpoints endpoints, Clock& clock, QList<QSslCertificate> anchors)
    : m_endpoints((endpoints.validate(), std::move(endpoints)))
    , m_clock(clock)
    , m_pinning(m_endpoints.isPinned() ? m_endpoints.apiHost() : QString(), m_endpoints.pins, std::move(anchors))
{
}

ServiceSession& ServiceSession::shared()
{
    static SystemClock clock;
    // Never destroyed: a reply finishing during the program's exit must not find it gone.
    static auto* session = [] {
        auto endpoints = Endpoints::current();
        // Only pinning reads the anchors, and reading the system's hundreds of certificates slows every start.
        auto anchors = endpoints.isPinned() ? QSslConfiguration::systemCaCertificates() : QList<QSslCertificate>();
        return new ServiceSession(std::move(endpoints), clock, std::move(anchors));
    }();
    return *session;
}

Task<HttpAnswer> ServiceSession::send(HttpRequest request)
{
    auto outgoing = networkRequest(request);
    const auto pinned = request.url.scheme() == "https" && m_pinning.covers(request.url.host());
    if (pinned)
        m_pinning.prepare(outgoing);
    auto* reply = m_network.sendCustomRequest(outgoing, request.method, request.body);
    if (pinned)
        m_pinning.guard(*reply);
    co_return co_await finish(reply, &m_clock);
}

} // namespace vocto
