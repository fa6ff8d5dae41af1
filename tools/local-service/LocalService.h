#pragma once

#include "account/Account.h"
#include "auth/BrowserSignIn.h"
#include "auth/Sessions.h"
#include "server/HttpFrontend.h"
#include "server/Router.h"
#include "socket/UpdateNotice.h"
#include "stats/Dictations.h"
#include "sync/EventLog.h"
#include "transcription/Transcriber.h"
#include "transcription/TranscriptionRoutes.h"

#include <QObject>

#include <memory>

namespace vocto::local {

/// The largest request bodies: of a caller not signed in (the sign-in pages' forms), of a recording's upload, and of
/// any other request of a signed-in caller, which is as large as an answer that clients take.
constexpr qint64 largestOpenBody = 64 * 1024;
constexpr qint64 largestUpload = largestRecording + 1024 * 1024;
constexpr qint64 largestSignedInBody = 32 * 1024 * 1024;

/// The answer that refuses a request from its head alone: a route that needs a session without a valid token, or a
/// body larger than the route takes. None lets it through.
std::optional<QByteArray> refusalOfHead(const Router& router, const RequestHead& head);

/// The service that Vocto signs in to when it has no other: one local account of the user who runs it, reachable
/// only from that user's processes on this computer.
class LocalService {
public:
    struct Options {
        quint16 port = 0;
        QString dataFolder;
        std::unique_ptr<Transcriber> transcriber = std::make_unique<MissingModel>();
        QTimeZone zone = QTimeZone::systemTimeZone();
        /// Where the system keeps its hunspell dictionaries.
        QString hunspellFolder = "/usr/share/hunspell";
    };

    /// Opens the state in the data folder; a failure there is a `DatabaseError` or a `FileError`.
    LocalService(Options options, Clock& clock);
    ~LocalService();

    /// False when no loopback address could be had on that port.
    bool listen();
    quint16 port() const { return m_http.port(); }

    Sessions& sessions() { return m_sessions; }
    Account& account() { return m_account; }

private:
    void acceptSockets();

    Options m_options;
    Clock& m_clock;
    Database m_database;
    Sessions m_sessions;
    Account m_account;
    BrowserSignIn m_signIn;
    EventLog m_dictionary;
    EventLog m_snippets;
    Dictations m_dictations;
    UpdateNotice m_updates;
    Router m_router;
    HttpFrontend m_http;
    /// The open web sockets' sessions, which go before what they use: a client still connected then hears that the
    /// service is going away.
    QObject m_socketSessions;
};

} // namespace vocto::local
