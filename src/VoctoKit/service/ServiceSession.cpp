#include "VoctoKit/service/ServiceSession.h"

#include <QNetworkReply>
#include <QPointer>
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
    Timer deadline;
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

/// Settles when the reply finishes. Only the reply's connection holds the promise: a reply destroyed unfinished, as
/// its network manager goes, cancels the waiter rather than leaving it suspended for good.
Task<HttpAnswer> outcomeOf(QNetworkReply* reply, std::shared_ptr<Watch> watch)
{
    const Promise<HttpAnswer> outcome;
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, watch, outcome] {
        watch->idle.reset();
        watch->deadline.reset();
        const auto status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (status.isValid() && !watch->timedOut && !watch->tooLarge)
            outcome.resolve(HttpAnswer{status.toInt(), reply->readAll()});
        else
            outcome.reject(transportFailure(*reply, *watch));
        reply->deleteLater();
    });
    return outcome.task();
}

/// The reply's outcome, with a limit on the time that it may make no progress and, when given, on its whole time.
Task<HttpAnswer> finish(QNetworkReply* reply, Clock* clock, std::optional<Duration> timeLimit, Duration idleLimit)
{
    const auto watch = std::make_shared<Watch>();
    // The timers belong to the watch, so their calls never outlive it; a shared pointer in them would keep it alive.
    // The reply may go first, with its network manager.
    const auto giveUp = [reply = QPointer(reply), watch = watch.get()] {
        watch->timedOut = true;
        if (reply)
            reply->abort();
    };
    const auto restart = [watch, clock, giveUp, idleLimit] { watch->idle = clock->after(idleLimit, giveUp); };
    restart();
    if (timeLimit)
        watch->deadline = clock->after(*timeLimit, giveUp);
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply, restart);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, watch, restart](qint64 received) {
        restart();
        if (received > ServiceSession::maxAnswerBytes) {
            watch->tooLarge = true;
            reply->abort();
        }
    });
    co_return co_await outcomeOf(reply, watch);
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
    co_return co_await finish(reply, &m_clock, request.timeLimit, request.idleLimit.value_or(idleLimit));
}

} // namespace vocto
