#pragma once

#include "VoctoKit/base/Async.h"
#include "VoctoKit/base/Clock.h"

#include <QObject>

#include <memory>
#include <optional>

namespace vocto {

class AuthManager;
class ServiceSession;

/// Keeps a short-lived token of the outside streaming speech service and renews it a minute before it runs out.
/// Main thread only.
class DeepgramTokenManager final : public QObject {
    Q_OBJECT
    Q_PROPERTY(std::optional<QString> token READ token NOTIFY tokenChanged)

public:
    static constexpr int attempts = 3;

    DeepgramTokenManager(AuthManager& authManager, ServiceSession& session, Clock& clock);
    ~DeepgramTokenManager() override;

    const std::optional<QString>& token() const { return m_token; }
    int expiresIn() const { return m_expiresIn; }
    bool isRunning() const { return m_refreshLoop != nullptr; }

    /// Starts the refresh loop unless one runs.
    void start();
    /// Ends the loop and drops the token.
    void stop();
    /// The same, for a session that has ended.
    void invalidate();
    /// Ends the loop and keeps the token for a later `start`.
    void pause();
    /// One fetch at once; on success the loop starts anew from the new token. A failure changes nothing.
    Task<QString> fetchTokenNow();

    /// Seconds until a token of that lifetime is renewed: a minute before it runs out, but never sooner than 30.
    static int refreshDelay(int expiresIn);

Q_SIGNALS:
    void tokenChanged();

private:
    struct Loop;

    Task<> refreshLoop(std::shared_ptr<Loop> loop);
    Task<std::pair<QString, int>> fetchToken() const;
    Task<std::pair<QString, int>> fetchWithRetries(std::shared_ptr<Loop> loop);
    Task<> wait(std::shared_ptr<Loop> loop, Duration delay);
    void endLoop();
    void store(const QString& token, int expiresIn);
    void dropToken();

    AuthManager& m_authManager;
    ServiceSession& m_session;
    Clock& m_clock;
    std::optional<QString> m_token;
    int m_expiresIn = 300;
    std::shared_ptr<Loop> m_refreshLoop;
};

} // namespace vocto
