#pragma once

#include "server/RequestStream.h"

#include "VoctoKit/base/Clock.h"
#include "VoctoKit/base/SocketOwner.h"

#include <memory>

namespace vocto::local {

/// What the listeners enforce on every connection before the HTTP server reads from it.
struct ConnectionPolicy {
    RequestStream::Judge judge;
    Clock* clock = nullptr;
    /// Connections open at once, over all listeners; a connection beyond it is closed at once.
    int connectionLimit = 64;
};

/// Accepts TCP connections on a loopback address from processes of the user who runs this service, and drops every
/// other connection before reading a byte of it. Each request head is judged before its body is read, and a
/// connection that sends nothing for `idleLimit` while no answer is being worked out is closed.
class LoopbackListener final : public OwnUserServer {
public:
    static constexpr Duration idleLimit = 30s;
    /// The name of a connection's property that counts the answers being worked out for it.
    static constexpr auto busyProperty = "vocto.answersPending";

    /// `open` counts the connections of all the listeners that share it.
    LoopbackListener(ConnectionPolicy policy, std::shared_ptr<int> open, QObject* parent = nullptr);

protected:
    void incomingConnection(qintptr descriptor) override;
    void admit(QTcpSocket* socket) override;

private:
    ConnectionPolicy m_policy;
    std::shared_ptr<int> m_open;
    bool m_warnedOfLimit = false;
};

} // namespace vocto::local
