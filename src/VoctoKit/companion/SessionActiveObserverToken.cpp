#include "VoctoKit/companion/SessionActiveObserverToken.h"

#include "VoctoKit/base/Async.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace vocto {

namespace {

// The signal "com.marden.vocto.sessionActiveChanged" carries nothing: an observer reads the state itself.
constexpr auto path = "/com/marden/vocto";
constexpr auto interface = "com.marden.vocto";
constexpr auto name = "sessionActiveChanged";

} // namespace

SessionActiveObserverToken::SessionActiveObserverToken(std::function<void()> handler)
    : m_handler(std::move(handler))
{
    m_isListening = QDBusConnection::sessionBus().connect(QString(), path, interface, name, this, SLOT(deliver()));
}

SessionActiveObserverToken::~SessionActiveObserverToken()
{
    stop();
}

void SessionActiveObserverToken::stop()
{
    if (std::exchange(m_isListening, false))
        QDBusConnection::sessionBus().disconnect(QString(), path, interface, name, this, SLOT(deliver()));
}

void SessionActiveObserverToken::announce()
{
    QDBusConnection::sessionBus().send(QDBusMessage::createSignal(path, interface, name));
}

void SessionActiveObserverToken::deliver()
{
    // Later, so that a handler may destroy its observer.
    post([handler = m_handler] { handler(); });
}

} // namespace vocto
