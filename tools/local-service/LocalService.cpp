#include "LocalService.h"

#include "account/TextRoutes.h"
#include "config/ConfigRoutes.h"
#include "downloads/SpellDictionaryRoutes.h"
#include "socket/SocketSession.h"
#include "state/ServiceDatabase.h"
#include "transcription/TranscriptionRoutes.h"

#include <QDir>
#include <QHash>

namespace vocto::local {

namespace {

Method methodNamed(const QByteArray& name)
{
    static const QHash<QByteArray, Method> methods{
        {"GET", Method::get}, {"POST", Method::post}, {"PATCH", Method::patch}, {"DELETE", Method::del}};
    return methods.value(name, Method::other);
}

} // namespace

std::optional<QByteArray> refusalOfHead(const Router& router, const RequestHead& head)
{
    const auto path = QUrl(QString::fromLatin1(head.target)).path();
    const auto access = router.accessOf(methodNamed(head.method), path);
    const bool signedIn = access == Router::Access::signedIn;
    if (signedIn) {
        Request request;
        request.headers = head.headers;
        if (!router.isSignedIn(request))
            return ApiError::unauthorized().closingAnswer();
    }
    const auto limit = !signedIn ? largestOpenBody : path == "/v1/transcribe" ? largestUpload : largestSignedInBody;
    if (head.contentLength > limit)
        return ApiError(413, "too_large", QString("A request body here holds at most %1 bytes.").arg(limit))
            .closingAnswer();
    return std::nullopt;
}

LocalService::LocalService(Options options, Clock& clock)
    : m_options(std::move(options))
    , m_clock(clock)
    , m_database(openServiceDatabase(m_options.dataFolder))
    , m_sessions(m_database, clock)
    , m_account(m_database, m_sessions, clock)
    , m_signIn(m_account, m_sessions, clock, m_options.dataFolder)
    , m_dictionary(m_database, clock, Collection::dictionary())
    , m_snippets(m_database, clock, Collection::snippets())
    , m_dictations(m_database, clock, m_options.zone)
    , m_updates(QDir(m_options.dataFolder).filePath("update.json"))
    , m_router([this](const Request& request) {
        const auto caller = m_sessions.authenticate(request);
        if (caller)
            m_account.noteActivity(caller->device);
        return caller;
    })
    , m_http(m_router, {[this](const RequestHead& head) { return refusalOfHead(m_router, head); }, &m_clock})
{
    m_account.addRoutes(m_router);
    m_signIn.addRoutes(m_router);
    m_dictionary.addRoutes(m_router);
    m_snippets.addRoutes(m_router);
    m_dictations.addRoutes(m_router);
    addTextRoutes(m_router);
    addConfigRoutes(m_router);
    addSpellDictionaryRoutes(m_router, m_options.hunspellFolder);
    addTranscriptionRoutes(m_router, *m_options.transcriber);
    m_router.add(Method::get, HttpFrontend::socketPath, Router::Access::open, [](const Request&) {
        return ApiError(400, "upgrade_required", "This address takes web socket connections only.").reply();
    });
    QObject::connect(&m_http, &QAbstractHttpServer::newWebSocketConnection, &m_http, [this] { acceptSockets(); });
}

LocalService::~LocalService() = default;

bool LocalService::listen()
{
    return m_http.listenOnLoopback(m_options.port);
}

void LocalService::acceptSockets()
{
    while (m_http.hasPendingWebSocketConnections()) {
        auto socket = m_http.nextPendingWebSocketConnection();
        const auto host = socket->request().rawHeader("Host");
        if (!m_http.isOwnHost(host.isEmpty() ? socket->request().url().authority().toUtf8() : host)) {
            socket->close(
                QWebSocketProtocol::CloseCodePolicyViolated, "This service answers only at its loopback address.");
            continue;
        }
        // The session deletes itself when its socket closes.
        auto* session =
            new SocketSession(std::move(socket), {m_sessions, m_account, *m_options.transcriber, m_updates, m_clock});
        session->setParent(&m_socketSessions);
    }
}

} // namespace vocto::local
