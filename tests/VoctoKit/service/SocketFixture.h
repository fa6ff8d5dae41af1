#pragma once

#include "VoctoKit/service/VoctoWebSocket.h"
#include "support/FakeClock.h"
#include "support/ScriptedPeer.h"
#include "support/Testing.h"

namespace vocto {

/// A web socket to a scripted peer that accepts any token unless the test scripts otherwise.
class SocketFixture : public testing::Test {
protected:
    SocketFixture()
    {
        peer.onText([this](ScriptedPeer::PeerSocket& client, const QString& text) {
            const auto message = QJsonDocument::fromJson(text.toUtf8()).object();
            if (message.value("type") == "auth" && answerToAuth)
                answerToAuth(client);
        });
        socket.onUnauthorized = [this] { ++refusals; };
    }

    /// Connects and waits for the service's acceptance.
    void connectAccepted()
    {
        socket.connect("token-1");
        ASSERT_TRUE(eventually([&] { return socket.isConnected(); }));
    }

    ScriptedPeer::PeerSocket& current() { return peer.sockets().back(); }

    /// Waits until the current peer socket has received this many frames.
    [[nodiscard]] bool receives(size_t count)
    {
        return eventually([&] { return !peer.sockets().empty() && current().frames().size() >= count; });
    }

    /// Waits until the client has handled every frame that the peer sent so far: frames arrive in order, so a
    /// formatting delta sent last marks the point.
    [[nodiscard]] bool delivered()
    {
        const auto previous = socket.onFormatDelta;
        bool marked = false;
        socket.onFormatDelta = [&](const QString& text) {
            if (text == "\u0001mark")
                marked = true;
            else if (previous)
                previous(text);
        };
        current().sendJson({{"type", "format_delta"}, {"text", "\u0001mark"}});
        const auto arrived = eventually([&] { return marked; });
        socket.onFormatDelta = previous;
        return arrived;
    }

    static QJsonObject result(const QString& text)
    {
        return {
            {"type", "result"}, {"text", text}, {"raw_text", text.toLower()}, {"provider", "p"}, {"latency_ms", 12}};
    }

    template <typename T>
    static QString failureOfTask(Task<T>& task)
    {
        return failureOf([&] { await(std::move(task)); });
    }

    FakeClock clock;
    ScriptedPeer peer;
    ServiceSession session{Endpoints{.apiOrigin = peer.origin()}, clock, {}};
    VoctoWebSocket socket{session};
    std::function<void(ScriptedPeer::PeerSocket&)> answerToAuth = [](ScriptedPeer::PeerSocket& client) {
        client.sendJson({{"type", "auth_ok"}, {"streaming_upload_enabled", true}});
    };
    int refusals = 0;
};

} // namespace vocto
