#include "FuzzInput.h"
#include "VoctoKit/service/VoctoWebSocket.h"
#include "support/FakeClock.h"
#include "support/ScriptedPeer.h"
#include "support/Testing.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QScopeGuard>

// Frames from the service, one a line, sent to the client's web socket over loopback: as the answer to its handshake,
// while it is idle, or while a one-shot transcription or a streamed session waits for its result.

namespace vocto {
namespace {

using PeerSocket = ScriptedPeer::PeerSocket;

enum class Moment { handshake, idle, oneShot, stream };

const QString mark = "\u0001mark";

/// A peer, a session and the client's socket for one input. It ends inside the input's run: a request's waiter
/// resumes from the event loop, and once the program's main function has returned, Qt may have ended the main
/// thread's loop already (Qt 6.8 does), so that a rig ending then would find every settled request still waiting.
struct Rig {
    FakeClock clock;
    ScriptedPeer peer;
    ServiceSession session{Endpoints{.apiOrigin = peer.origin()}, clock, {}};
    VoctoWebSocket socket{session};
    std::vector<Task<WSTranscribeResult>> requests;

    ~Rig()
    {
        socket.disconnect();
        fuzz::check(eventually([&] { return std::ranges::all_of(requests, &Task<WSTranscribeResult>::isReady); }),
            "a closed socket ends every request");
    }
};

void run(Moment moment, const QList<QByteArray>& frames)
{
    Rig current;
    auto& peer = current.peer;
    auto& socket = current.socket;
    bool marked = false;
    const auto sendFrames = [&](PeerSocket& client) {
        for (const auto& frame : frames)
            client.sendText(fuzz::FuzzInput::text(frame));
        client.sendJson({{"type", "format_delta"}, {"text", mark}});
    };
    peer.onText([&](PeerSocket& client, const QString& text) {
        const auto type = QJsonDocument::fromJson(text.toUtf8()).object().value("type").toString();
        if (type == "auth" && moment == Moment::handshake)
            return sendFrames(client);
        if (type == "auth")
            client.sendJson({{"type", "auth_ok"}, {"streaming_upload_enabled", true}});
        if ((type == "auth" && moment == Moment::idle) || (type == "transcribe" && moment == Moment::oneShot)
            || (type == "audio_end" && moment == Moment::stream))
            sendFrames(client);
    });
    socket.onFormatDelta = [&](const QString& text) { marked = marked || text == mark; };
    const auto forget = qScopeGuard([&] {
        peer.onText({});
        socket.onFormatDelta = {};
    });

    socket.connect("token");
    const auto peerClosed = [&] { return !peer.sockets().empty() && !peer.sockets().back().isOpen(); };
    if (moment != Moment::handshake) {
        fuzz::check(eventually([&] { return socket.isConnected() || peerClosed(); }, 10s), "the handshake ends");
        if (!socket.isConnected())
            return;
        if (moment == Moment::oneShot)
            current.requests.push_back(socket.transcribe("audio", {}));
        if (moment == Moment::stream) {
            await(socket.startStream({.sessionID = "s"}));
            current.requests.push_back(socket.endStream("s", 1000));
        }
    }
    fuzz::check(eventually([&] { return marked || peerClosed(); }, 10s), "the client reads every frame or closes");
}

} // namespace
} // namespace vocto

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QCoreApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vocto;
    const fuzz::FuzzInput input(data, size);
    run(Moment(input.choice() % 4), input.rest().split('\n'));
    return 0;
}
