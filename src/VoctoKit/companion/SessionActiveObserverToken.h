#pragma once

#include <QObject>

#include <functional>

namespace vocto {

/// Hears, over the session bus, that some program of the app group changed whether a dictation session is active.
/// Without a session bus it hears nothing.
class SessionActiveObserverToken final : public QObject {
    Q_OBJECT

public:
    explicit SessionActiveObserverToken(std::function<void()> handler);
    ~SessionActiveObserverToken() override;

    /// Ends the observation early; destroying the observer ends it too.
    void stop();

    /// Tells every observer of every program on the session bus, this one's included.
    static void announce();

private:
    Q_SLOT void deliver();

    std::function<void()> m_handler;
    bool m_isListening = false;
};

} // namespace vocto
