#include "ServiceFixture.h"

#include "socket/SocketSession.h"

#include "VoctoKit/base/Files.h"

#include <QJsonArray>

namespace vocto::local {

namespace {

class SocketTest : public ServiceTest {
protected:
    QJsonObject authenticate(SocketClient& socket, const QString& token, const QString& version = "1.0.0")
    {
        socket.sendJson({{"type", "auth"}, {"token", token}, {"platform", "linux"}, {"app_version", version},
            {"connect_reason", "unspecified"}});
        return socket.next();
    }
};

TEST_F(SocketTest, AcceptsALiveTokenInTheFirstMessage)
{
    SocketClient socket(port());
    const auto answer = authenticate(socket, signIn());
    EXPECT_EQ(answer.value("type"), "auth_ok");
    // Without a speech model there is nothing to stream to.
    EXPECT_EQ(answer.value("streaming_upload_enabled"), false);
    EXPECT_FALSE(answer.contains("update_version"));
}

TEST_F(SocketTest, RefusesABadFirstMessageAndCloses)
{
    const auto token = signIn();
    struct Case {
        const char* name;
        std::function<void(SocketClient&)> first;
        const char* code;
    };
    const std::vector<Case> cases{
        {"unknown token", [](SocketClient& socket) { socket.sendJson({{"type", "auth"}, {"token", "nope"}}); },
            "unauthorized"},
        {"binary frame", [](SocketClient& socket) { socket.sendBinary("auth"); }, "bad_handshake"},
        {"no token", [](SocketClient& socket) { socket.sendJson({{"type", "auth"}}); }, "bad_handshake"},
        {"another message first",
            [&](SocketClient& socket) { socket.sendJson({{"type", "transcribe"}, {"token", token}}); },
            "bad_handshake"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        SocketClient socket(port());
        testCase.first(socket);
        const auto answer = socket.next();
        EXPECT_EQ(answer.value("type"), "error");
        EXPECT_EQ(answer.value("code"), testCase.code);
        EXPECT_TRUE(socket.waitUntilClosed());
    }
}

TEST_F(SocketTest, ClosesWhenNoTokenComesInTime)
{
    SocketClient socket(port());
    clock.advance(SocketSession::handshakeLimit);
    EXPECT_EQ(socket.next().value("code"), "handshake_timeout");
    EXPECT_TRUE(socket.waitUntilClosed());
}

TEST_F(SocketTest, RefusesAnotherHost)
{
    SocketClient socket(port(), "vocto.example:80");
    EXPECT_TRUE(socket.waitUntilClosed());
}

TEST_F(SocketTest, AnnouncesANewerReleaseOnly)
{
    files::writeAtomically(
        folder.filePath("state/update.json"), R"({"version": "1.4.0", "url": "https://vocto.example/download"})");
    const auto token = signIn();
    SocketClient older(port());
    const auto notice = authenticate(older, token, "1.3.9");
    EXPECT_EQ(notice.value("update_version"), "1.4.0");
    EXPECT_EQ(notice.value("update_url"), "https://vocto.example/download");
    SocketClient current(port());
    EXPECT_FALSE(authenticate(current, token, "1.4.0").contains("update_version"));
}

TEST_F(SocketTest, AnswersATranscriptionWithoutModelBySayingHowToGetOne)
{
    SocketClient socket(port());
    authenticate(socket, signIn());
    socket.sendJson({{"type", "transcribe"}, {"languages", QJsonArray{"en"}}, {"main_language", "en"}, {"tone", "none"},
        {"translate", false}, {"target_language", "en"}, {"dictionary", QJsonArray{}}, {"recording_duration_ms", 1200},
        {"audio_format", "m4a"}});
    socket.sendBinary("not much of a recording");
    const auto answer = socket.next();
    EXPECT_EQ(answer.value("type"), "error");
    EXPECT_EQ(answer.value("code"), "model_missing");
    EXPECT_THAT(answer.value("message").toString(), HasText("--model FILE"));
    EXPECT_TRUE(socket.isOpen());
}

TEST_F(SocketTest, RefusesATranslationOrAToneItCannotDoOnEitherRoad)
{
    SocketClient socket(port());
    authenticate(socket, signIn());
    struct Case {
        const char* tone;
        bool translate;
        const char* code;
    };
    for (const auto& [tone, translate, code] :
        {Case{"formal", false, "tone_unsupported"}, Case{"none", true, "translation_unsupported"}}) {
        const QJsonObject settings{{"languages", QJsonArray{"en"}}, {"main_language", "en"}, {"tone", tone},
            {"translate", translate}, {"target_language", "de"}, {"dictionary", QJsonArray{}}};
        auto oneShot = settings;
        oneShot.insert("type", "transcribe");
        socket.sendJson(oneShot);
        socket.sendBinary("a recording");
        auto answer = socket.next();
        EXPECT_EQ(answer.value("type"), "error") << tone;
        EXPECT_EQ(answer.value("code"), code);

        auto stream = settings;
        stream.insert("type", "transcribe_start");
        stream.insert("session_id", "S-1");
        socket.sendJson(stream);
        answer = socket.next();
        EXPECT_EQ(answer.value("code"), code) << "refused at once, before any audio";
        socket.sendBinary("a chunk");
        socket.sendJson({{"type", "audio_end"}, {"session_id", "S-1"}, {"recording_duration_ms", 1200}});
        EXPECT_EQ(socket.next().value("code"), "unknown_session") << "nothing was recognised";
    }
    EXPECT_TRUE(socket.isOpen());
}

} // namespace

} // namespace vocto::local
