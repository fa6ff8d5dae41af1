#pragma once

#include "VoctoKit/base/SocketOwner.h"

namespace vocto::local {

/// Accepts TCP connections on a loopback address from processes of the user who runs this service, and drops every
/// other connection before reading a byte of it.
class LoopbackListener final : public OwnUserServer {
public:
    explicit LoopbackListener(QObject* parent = nullptr);

protected:
    void admit(QTcpSocket* socket) override;
};

} // namespace vocto::local
