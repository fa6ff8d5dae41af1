#pragma once

#include <QTcpServer>

namespace vocto::local {

/// Accepts TCP connections on a loopback address from processes of the user who runs this service, and drops every
/// other connection before reading a byte of it.
class LoopbackListener final : public QTcpServer {
public:
    using QTcpServer::QTcpServer;

protected:
    void incomingConnection(qintptr descriptor) override;
};

} // namespace vocto::local
