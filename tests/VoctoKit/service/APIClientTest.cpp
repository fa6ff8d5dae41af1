#include "ServiceFixture.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimeZone>

namespace vocto {
namespace {

using Response = ScriptedPeer::Response;

class APIClientTest : public ServiceFixture {};

TEST_F(APIClientTest, SendsTheBearerTokenAndReadsTheOneSuccessStatus)
{
    peer.on("GET", "/v1/tones", Response::json(200, R"({"tones": [{"id": "none", "name": "None", "description": "",
        "localizedNames": {}, "localizedDescriptions": {}}]})"));
    const auto tones = await(client().fetchTones());
    ASSERT_EQ(tones.tones.size(), 1U);
    EXPECT_EQ(tones.tones[0].id, "none");
    const auto& sent = peer.requests().at(0);
    EXPECT_EQ(sent.header("authorization"), "Bearer token-1");
    EXPECT_EQ(sent.header("content-type"), "");

    peer.on("GET", "/v1/tones", Response::json(401, "{}"));
    EXPECT_EQ(serviceFailureOf(client().fetchTones()), VoctoError::unauthorized());
    peer.on("GET", "/v1/tones", Response::text(202, "later"));
    EXPECT_EQ(serviceFailureOf(client().fetchTones()), VoctoError::requestFailed(202, "later"));
}

TEST_F(APIClientTest, WithoutATokenNothingIsSent)
{
    EXPECT_EQ(serviceFailureOf(client("").fetchDevices()), VoctoError::notAuthenticated());
    EXPECT_EQ(serviceFailureOf(client("").transcribe("a", {}, Language::english, 1)), VoctoError::notAuthenticated());
    await(client("").logTranscription("p", 1, 1, APIClient::TranscriptionMode::batch, std::nullopt));
    drainEvents();
    EXPECT_EQ(peer.connectionCount(), 0);
}

TEST_F(APIClientTest, AnAnswerThatDoesNotReadFailsWithTheDecodingError)
{
    peer.on("POST", "/v1/format", Response::json(200, R"({"txt": "a"})"));
    EXPECT_THROW(await(client().format("a", false, Language::english, "none", {}, {})), json::DecodingError);
    peer.on("POST", "/v1/format", Response::json(200, "{\"text\": \"trunc"));
    EXPECT_THROW(await(client().format("a", false, Language::english, "none", {}, {})), json::DecodingError);
    peer.on("POST", "/v1/format", Response::json(200, "{\"text\": \"\xff\xfe\"}"));
    EXPECT_THROW(await(client().format("a", false, Language::english, "none", {}, {})), json::DecodingError);
    peer.on("POST", "/v1/format", Response::json(200, R"({"text": 5})"));
    EXPECT_THROW(await(client().format("a", false, Language::english, "none", {}, {})), json::DecodingError);
}

TEST_F(APIClientTest, AnOversizedAnswerIsCutOff)
{
    const auto huge = "{\"text\": \"" + QByteArray(ServiceSession::maxAnswerBytes, 'a') + "\"}";
    peer.on("POST", "/v1/format", Response::json(200, huge));
    try {
        await(client().format("a", false, Language::english, "none", {}, {}));
        ADD_FAILURE() << "the answer was taken";
    } catch (const TransportError& error) {
        EXPECT_EQ(error.reason(), TransportError::Reason::answerTooLarge);
    }
}

struct Part {
    QByteArray disposition;
    QByteArray contentType;
    QByteArray value;
};

std::vector<Part> partsOf(const ScriptedPeer::Request& request)
{
    const auto type = request.header("content-type");
    const QByteArray prefix = "multipart/form-data; boundary=";
    EXPECT_TRUE(type.startsWith(prefix)) << type.toStdString();
    const auto boundary = type.mid(prefix.size());
    EXPECT_EQ(boundary.size(), 36);
    EXPECT_TRUE(request.body.endsWith("\r\n--" + boundary + "--\r\n"));
    std::vector<Part> parts;
    const auto body = request.body.left(request.body.size() - boundary.size() - 6);
    qsizetype position = 0;
    const auto delimiter = "--" + boundary + "\r\n";
    while ((position = body.indexOf(delimiter, position)) >= 0) {
        position += delimiter.size();
        const auto next = body.indexOf("\r\n--" + boundary, position);
        const auto section = body.mid(position, (next < 0 ? body.size() - 2 : next) - position);
        const auto headersEnd = section.indexOf("\r\n\r\n");
        const auto headers = section.left(headersEnd).split('\n');
        parts.push_back({headers.value(0).trimmed(), headers.size() > 1 ? headers[1].trimmed() : QByteArray(),
            section.mid(headersEnd + 4)});
    }
    return parts;
}

TEST_F(APIClientTest, UploadsTheRecordingAsAMultipartForm)
{
    peer.on("POST", "/v1/transcribe", Response::json(200, R"({"text": "Hello.", "provider": "p"})"));
    const QByteArray audio("\x00\x01\r\n--x", 7);
    EXPECT_EQ(await(client().transcribe(
                  audio, {Language::ukrainian, Language::automatic, Language::ukrainian}, Language::automatic, 1500)),
        (TranscribeResponse{"Hello.", "p"}));
    await(client().transcribe("a", {Language::automatic}, Language::german, 0));

    const auto first = partsOf(peer.requests().at(0));
    ASSERT_EQ(first.size(), 4U);
    EXPECT_EQ(first[0].disposition, R"(Content-Disposition: form-data; name="file"; filename="audio.m4a")");
    EXPECT_EQ(first[0].contentType, "Content-Type: audio/mp4");
    EXPECT_EQ(first[0].value, audio);
    EXPECT_EQ(first[1].disposition, R"(Content-Disposition: form-data; name="language")");
    EXPECT_EQ(first[1].value, R"(["uk","uk"])");
    EXPECT_EQ(first[2].value, "auto");
    EXPECT_EQ(first[3].disposition, R"(Content-Disposition: form-data; name="recording_duration_ms")");
    EXPECT_EQ(first[3].value, "1500");

    const auto second = partsOf(peer.requests().at(1));
    ASSERT_EQ(second.size(), 3U);
    EXPECT_EQ(second[1].value, "[]");
    EXPECT_EQ(second[2].value, "de");
    EXPECT_NE(peer.requests().at(0).header("content-type"), peer.requests().at(1).header("content-type"));
}

TEST_F(APIClientTest, AnUploadFailsByTheServiceSCode)
{
    const auto failureFor = [&](int status, const QByteArray& body) {
        peer.on("POST", "/v1/transcribe", Response::json(status, body));
        return serviceFailureOf(client().transcribe("a", {}, Language::english, 1));
    };
    EXPECT_EQ(failureFor(422, R"({"error": {"code": "no_speech"}})"), VoctoError::noSpeechDetected());
    EXPECT_EQ(failureFor(422, R"({"error": {"code": "other"}})"),
        VoctoError::transcriptionFailed(422, R"({"error": {"code": "other"}})"));
    EXPECT_EQ(failureFor(422, R"({"detail": "x"})"), VoctoError::transcriptionFailed(422, R"({"detail": "x"})"));
    EXPECT_EQ(failureFor(422, "no speech"), VoctoError::transcriptionFailed(422, "no speech"));
    EXPECT_EQ(failureFor(201, "made"), VoctoError::transcriptionFailed(201, "made"));
    EXPECT_EQ(failureFor(500, "\xff\xfe"), VoctoError::transcriptionFailed(500, "Unknown error"));
}

TEST_F(APIClientTest, FormattingSendsAllSixKeys)
{
    peer.on("POST", "/v1/format", Response::json(200, R"({"text": "Done."})"));
    EXPECT_EQ(await(client().format("done", true, Language::automatic, "formal", {"Vocto", "Kyiv"},
                        {Language::automatic, Language::polish}))
                  .text,
        "Done.");
    const auto& sent = peer.requests().at(0);
    EXPECT_EQ(sent.header("content-type"), "application/json");
    EXPECT_EQ(sent.json(),
        (QJsonObject{{"text", "done"}, {"translate", true}, {"target_language", "en"}, {"tone", "formal"},
            {"dictionary", QJsonArray{"Vocto", "Kyiv"}}, {"languages", QJsonArray{"pl"}}}));
    peer.on("POST", "/v1/format", Response::text(503, "busy"));
    EXPECT_EQ(serviceFailureOf(client().format("a", false, Language::english, "none", {}, {})),
        VoctoError::formattingFailed(503, "busy"));
}

TEST_F(APIClientTest, PullsAskForTheEventsAfterTheCursor)
{
    peer.on("GET", "/v1/dictionary/events", Response::json(200, R"({"events": [], "last_event_id": 3})"));
    peer.on("GET", "/v1/snippets/events", Response::json(200, R"({"events": [], "last_event_id": 3})"));
    await(client().pullDictionaryEvents(std::nullopt));
    await(client().pullDictionaryEvents(0));
    await(client().pullSnippetEvents(9000000000LL));
    EXPECT_TRUE(peer.requests().at(0).query.isEmpty());
    EXPECT_EQ(peer.requests().at(1).query.toString(), "since_id=0");
    EXPECT_EQ(peer.requests().at(2).query.toString(), "since_id=9000000000");
}

TEST_F(APIClientTest, PushesWrapTheirEventsAndMapConflicts)
{
    peer.on("POST", "/v1/dictionary/events", Response::json(200, R"({"applied": 1, "last_event_id": 42})"));
    EXPECT_EQ(await(client().pushDictionaryEvents({{"delete", "ID", {}, {}}})), (SyncResponse{1, 42}));
    EXPECT_EQ(peer.requests().at(0).json(),
        (QJsonObject{{"events", QJsonArray{QJsonObject{{"op", "delete"}, {"id", "ID"}}}}}));

    const QByteArray duplicate = R"({"error": {"code": "duplicate_text"}})";
    peer.on("POST", "/v1/dictionary/events", Response::json(409, duplicate));
    peer.on("POST", "/v1/snippets/events", Response::json(409, duplicate));
    const auto dictionaryConflict = serviceFailureOf(client().pushDictionaryEvents({{"add", "ID", "a", {}}}));
    EXPECT_EQ(dictionaryConflict, VoctoError::duplicateText());
    EXPECT_EQ(dictionaryConflict->errorDescription(), "A dictionary entry with this text already exists.");
    EXPECT_EQ(serviceFailureOf(client().pushSnippetEvents({{"add", "ID", "n", "c"}})),
        VoctoError::transcriptionFailed(409, duplicate));
}

TEST_F(APIClientTest, EachEndpointFailsWithItsOwnCaseAndFallback)
{
    struct Case {
        const char* name;
        QByteArray method;
        QString path;
        int status;
        QByteArray body;
        std::function<Task<>(APIClient)> call;
        VoctoError expected;
    };
    const QByteArray notText("\xc3\x28", 2);
    const std::vector<Case> cases{
        {"dictionary push", "POST", "/v1/dictionary/events", 500, notText,
            [](APIClient api) -> Task<> { co_await api.pushDictionaryEvents({}); },
            VoctoError::transcriptionFailed(500, "Unknown error")},
        {"snippet push", "POST", "/v1/snippets/events", 500, notText,
            [](APIClient api) -> Task<> { co_await api.pushSnippetEvents({}); },
            VoctoError::transcriptionFailed(500, "")},
        {"dictionary pull", "GET", "/v1/dictionary/events", 500, notText,
            [](APIClient api) -> Task<> { co_await api.pullDictionaryEvents(1); },
            VoctoError::transcriptionFailed(500, "")},
        {"snippet pull", "GET", "/v1/snippets/events", 502, "gateway",
            [](APIClient api) -> Task<> { co_await api.pullSnippetEvents(1); },
            VoctoError::transcriptionFailed(502, "gateway")},
        {"statistics push", "POST", "/v1/stats/sessions", 200, "{}",
            [](APIClient api) -> Task<> { co_await api.pushSessionStats({}); },
            VoctoError::formattingFailed(200, "{}")},
        {"statistics", "GET", "/v1/stats", 500, "down", [](APIClient api) -> Task<> { co_await api.fetchStats("day"); },
            VoctoError::formattingFailed(500, "down")},
        {"heat map", "GET", "/v1/stats/heatmap", 500, notText,
            [](APIClient api) -> Task<> { co_await api.fetchHeatmap(3); },
            VoctoError::formattingFailed(500, "Unknown error")},
        {"usage", "GET", "/v1/usage", 404, "", [](APIClient api) -> Task<> { co_await api.fetchUsage("month"); },
            VoctoError::formattingFailed(404, "")},
        {"profile", "PATCH", "/v1/me", 400, "bad",
            [](APIClient api) -> Task<> { co_await api.updateProfile("a", "b"); },
            VoctoError::requestFailed(400, "bad")},
        {"account deletion", "DELETE", "/v1/me/account", 204, "",
            [](APIClient api) -> Task<> { co_await api.deleteAccount(); }, VoctoError::requestFailed(204, "")},
        {"devices", "GET", "/v1/me/devices", 500, "x", [](APIClient api) -> Task<> { co_await api.fetchDevices(); },
            VoctoError::requestFailed(500, "x")},
        {"device removal", "DELETE", "/v1/me/devices/77", 200, "{}",
            [](APIClient api) -> Task<> { co_await api.removeDevice(77); }, VoctoError::requestFailed(200, "{}")},
        {"streaming token", "GET", "/v1/deepgram/token", 503, "the body says otherwise",
            [](APIClient api) -> Task<> { co_await api.fetchDeepgramToken(); },
            VoctoError::transcriptionFailed(503, "Token fetch failed")},
        {"streaming token refused", "GET", "/v1/deepgram/token", 401, "",
            [](APIClient api) -> Task<> { co_await api.fetchDeepgramToken(); }, VoctoError::unauthorized()},
    };
    for (const auto& entry : cases) {
        peer.on(entry.method, entry.path, Response::text(entry.status, entry.body));
        const auto api = client();
        EXPECT_EQ(serviceFailureOf(entry.call(api)), entry.expected) << entry.name;
        EXPECT_EQ(peer.requests().back().path, entry.path) << entry.name;
        EXPECT_EQ(peer.requests().back().method, entry.method) << entry.name;
    }
}

TEST_F(APIClientTest, SuccessfulAccountAndStatisticsCalls)
{
    peer.on("PATCH", "/v1/me", Response::json(200, R"({"email": "e", "provider": "apple", "first_name": "",
        "last_name": "", "extra": true})"));
    peer.on("POST", "/v1/stats/sessions", Response::json(204, ""));
    peer.on("DELETE", "/v1/me/devices/9", Response::json(204, ""));
    peer.on("GET", "/v1/stats/heatmap", Response::json(200, R"({"days": [{"date": "2026-01-01", "words": 3,
        "sessions": 1}]})"));
    EXPECT_EQ(await(client().updateProfile("", "")).provider, "apple");
    EXPECT_EQ(peer.requests().back().json(), (QJsonObject{{"first_name", ""}, {"last_name", ""}}));
    await(client().pushSessionStats({SessionStatPayload{
        .clientId = "A", .wordCount = 3, .recordedAt = QDateTime(QDate(2026, 1, 1), QTime(8, 0), QTimeZone::utc())}}));
    EXPECT_EQ(peer.requests().back().json().value("sessions").toArray().at(0).toObject().value("recorded_at"),
        "2026-01-01T08:00:00Z");
    await(client().removeDevice(9));
    EXPECT_EQ(await(client().fetchHeatmap(6)).days.at(0).words, 3);
    EXPECT_EQ(peer.requests().back().query.toString(), "months=6");
}

TEST_F(APIClientTest, TheTranscriptionLogNeverFails)
{
    peer.on("POST", "/v1/transcribe/log", Response::text(500, "no"));
    await(client().logTranscription("p", 1200, 300, APIClient::TranscriptionMode::streaming, std::nullopt));
    await(client().logTranscription("p", 1, 2, APIClient::TranscriptionMode::batch, "req-1"));
    EXPECT_EQ(peer.requests().at(0).json(),
        (QJsonObject{{"provider", "p"}, {"audio_duration_ms", 1200}, {"latency_ms", 300}, {"mode", "streaming"}}));
    EXPECT_EQ(peer.requests().at(1).json().value("request_id"), "req-1");
    EXPECT_EQ(fromRawValue<APIClient::TranscriptionMode>("batch"), APIClient::TranscriptionMode::batch);
    EXPECT_EQ(fromRawValue<APIClient::TranscriptionMode>("Batch"), std::nullopt);
}

TEST_F(APIClientTest, ARequestWithoutProgressTimesOutOnTheClock)
{
    peer.on("GET", "/v1/me/devices", [](const ScriptedPeer::Request&) { return std::optional<Response>(); });
    auto devices = client().fetchDevices();
    ASSERT_TRUE(eventually([&] { return peer.requests().size() == 1; }));
    clock.advance(ServiceSession::idleLimit - 1ms);
    drainEvents();
    EXPECT_FALSE(devices.isReady());
    clock.advance(1ms);
    try {
        await(std::move(devices));
        ADD_FAILURE() << "no time-out";
    } catch (const TransportError& error) {
        EXPECT_EQ(error.reason(), TransportError::Reason::timedOut);
    }
}

TEST_F(APIClientTest, AnAnswerThatKeepsTricklingStillEndsOnTheClock)
{
    // A peer that sends a byte now and then: each one restarts the idle limit, but not the limit of the whole request.
    QTcpServer trickling;
    ASSERT_TRUE(trickling.listen(QHostAddress::LocalHost));
    QTcpSocket* connection = nullptr;
    QObject::connect(&trickling, &QTcpServer::newConnection, [&] { connection = trickling.nextPendingConnection(); });
    ServiceSession slow{
        Endpoints{.apiOrigin = QUrl(QString("http://127.0.0.1:%1").arg(trickling.serverPort()))}, clock, {}};
    auto tones = APIClient("token-1", slow).fetchTones();
    ASSERT_TRUE(eventually([&] { return connection != nullptr && connection->bytesAvailable() > 0; }));
    connection->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 1000000\r\n\r\n{");
    // Qt reports progress at most every tenth of a second, so the peer goes on sending until the client shows that it
    // saw some: its idle limit starts again.
    const auto progressSeen = [&] {
        return eventually([&] {
            connection->write(" ");
            return clock.hasTimerIn(ServiceSession::idleLimit);
        });
    };

    clock.advance(ServiceSession::idleLimit - 1s);
    ASSERT_TRUE(progressSeen());
    clock.advance(APIClient::resourceTimeout - ServiceSession::idleLimit);
    drainEvents();
    EXPECT_FALSE(tones.isReady());
    ASSERT_TRUE(progressSeen());
    clock.advance(1s);
    try {
        await(std::move(tones));
        ADD_FAILURE() << "no time-out";
    } catch (const TransportError& error) {
        EXPECT_EQ(error.reason(), TransportError::Reason::timedOut);
    }
}

TEST_F(APIClientTest, ARequestStillWaitingWhenItsSessionGoesIsCancelled)
{
    peer.on("GET", "/v1/me/devices", [](const ScriptedPeer::Request&) { return std::optional<Response>(); });
    auto closing =
        std::make_unique<ServiceSession>(Endpoints{.apiOrigin = peer.origin()}, clock, QList<QSslCertificate>{});
    auto devices = APIClient("token-1", *closing).fetchDevices();
    ASSERT_TRUE(eventually([&] { return peer.requests().size() == 1; }));
    closing.reset();
    ASSERT_TRUE(eventually([&] { return devices.isReady(); }));
    EXPECT_THROW(await(std::move(devices)), Cancelled);
    clock.advance(ServiceSession::idleLimit);
}

TEST_F(APIClientTest, ARedirectNeverTakesTheTokenToAnotherOrigin)
{
    ScriptedPeer elsewhere;
    elsewhere.on("GET", "/v1/me/devices", Response::json(200, R"({"devices": []})"));
    peer.on("GET", "/v1/me/devices",
        Response{307, {}, {{"Location", elsewhere.origin().toString().toUtf8() + "/v1/me/devices"}}});
    EXPECT_EQ(serviceFailureOf(client().fetchDevices()), VoctoError::requestFailed(307, ""));
    drainEvents();
    EXPECT_EQ(elsewhere.connectionCount(), 0);

    peer.on("GET", "/v1/tones", Response{307, {}, {{"Location", "/v1/tones-moved"}}});
    peer.on("GET", "/v1/tones-moved", Response::json(200, R"({"tones": []})"));
    EXPECT_TRUE(await(client().fetchTones()).tones.empty());
    EXPECT_EQ(peer.requestsTo("/v1/tones-moved").at(0).header("authorization"), "Bearer token-1");
}

TEST_F(APIClientTest, AServiceThatCannotBeReachedIsNamedByItsOriginAlone)
{
    // Nothing listens once the peer is gone; the address's path and query stay out of the message.
    const auto origin = peer.origin();
    peer.close();
    try {
        await(client().fetchDevices());
        ADD_FAILURE() << "the request succeeded";
    } catch (const TransportError& error) {
        EXPECT_EQ(error.reason(), TransportError::Reason::connectionFailed);
        EXPECT_THAT(messageOf(error), HasText("Could not reach the service at " + origin.toString() + " ("));
        EXPECT_THAT(messageOf(error), HasText("try again"));
        EXPECT_FALSE(messageOf(error).contains("/v1/"));
    }
}

} // namespace
} // namespace vocto
