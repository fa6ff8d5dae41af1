#pragma once

#include <QWebSocket>

namespace vocto {

/// Calls `slot` when the socket fails. Qt 6.5 renamed the signal that says so; both names reach the same place.
template <typename Slot>
QMetaObject::Connection onWebSocketFailure(QWebSocket* socket, const QObject* context, Slot slot)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    return QObject::connect(socket, &QWebSocket::errorOccurred, context, std::move(slot));
#else
    return QObject::connect(
        socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), context, std::move(slot));
#endif
}

} // namespace vocto
