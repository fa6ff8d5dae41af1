#pragma once

#include "VoctoKit/base/Async.h"
#include "VoctoKit/base/Clock.h"
#include "VoctoKit/data/KeychainHelper.h"
#include "VoctoKit/data/SettingsManager.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <functional>
#include <optional>

namespace vocto {

class GoogleSignIn;
class ServiceSession;

/// The one holder of the user's session and profile. Every caller of the service reads the token here, and ends the
/// session here when the service refuses it; the handlers of `onAuthLost` then reset the rest of the application.
class AuthManager final : public QObject {
    Q_OBJECT

public:
    static constexpr auto tokenAccount = "vocto_session_token";
    static constexpr auto expiryAccount = "vocto_session_expires";
    static constexpr auto emailAccount = "vocto_user_email";
    static constexpr auto providerAccount = "vocto_auth_provider";
    static constexpr auto firstNameAccount = "vocto_first_name";
    static constexpr auto lastNameAccount = "vocto_last_name";
    /// What the keychain must have loaded before the holder is made.
    static constexpr std::array keychainAccounts{
        tokenAccount, expiryAccount, emailAccount, providerAccount, firstNameAccount, lastNameAccount};

    /// Restores the session that the keychain holds.
    AuthManager(SettingsManager& settings, KeychainHelper& keychain, ServiceSession& network);
    /// The client that a sign-out signs out of Google too.
    void setGoogleSignIn(GoogleSignIn* google) { m_google = google; }

    const std::optional<QString>& sessionToken() const { return m_sessionToken; }
    const std::optional<QDateTime>& expiresAt() const { return m_expiresAt; }
    /// A non-empty token whose expiry lies ahead. Nothing watches the clock: a lapsed session reads as signed out
    /// from the next call on.
    bool isAuthenticated() const;
    const std::optional<QString>& userEmail() const { return m_userEmail; }
    const std::optional<QString>& authProvider() const { return m_authProvider; }
    const std::optional<QString>& firstName() const { return m_firstName; }
    const std::optional<QString>& lastName() const { return m_lastName; }
    /// The names that are not empty, joined by a space; none when there are none.
    std::optional<QString> displayName() const;
    QString deviceID() { return m_settings.deviceID(); }

    bool isLoading() const { return m_isLoading; }
    /// The last sign-in failure.
    const std::optional<QString>& error() const { return m_error; }
    void clearError() { setError(std::nullopt); }

    /// Keeps the token and its expiry exactly as the service issued them. Without an e-mail the known one stays.
    void saveWebSession(
        const QString& token, const QString& expiry, const std::optional<QString>& email, const QString& provider);
    /// None and empty both mean no name.
    void updateName(const std::optional<QString>& first, const std::optional<QString>& last);
    /// Forgets the session and the profile, then runs the session-lost handlers in the order they were added.
    void clearSession();
    /// The service refused the token: the end of the session.
    void handleUnauthorized() { clearSession(); }

    // The holder's own requests. They never fail: sign-in failures land in `error`, the others are only logged.
    /// Exchanges Google's identity token for a session of the service.
    Task<> authenticateWithGoogle(QString idToken, std::optional<QString> email);
    /// Exchanges an identity token of the Apple flow for a session of the service.
    Task<> authenticate(QString identityToken);
    /// Refreshes the e-mail, the provider and the names from the service.
    Task<> fetchUserInfo();
    /// Ends the session on the service, then here, whether or not the service could be told.
    Task<> signOut();

    /// Runs `handler` at the end of every `clearSession`, after the handlers added before it. A handler with a
    /// context is skipped once the context is gone.
    void onAuthLost(std::function<void()> handler, const QObject* context = nullptr);

    /// The task's outcome, or `Cancelled` when the session that it was started for has ended meanwhile: the answer
    /// of a request for the previous user is nobody's business any more, and neither is its refusal.
    template <typename T>
    Task<T> forCurrentSession(Task<T> task) const
    {
        return m_session.guard(std::move(task));
    }

Q_SIGNALS:
    void sessionTokenChanged();
    void expiresAtChanged();
    void userEmailChanged();
    void authProviderChanged();
    void firstNameChanged();
    void lastNameChanged();
    void isLoadingChanged();
    void errorChanged();

private:
    struct Handler {
        std::function<void()> call;
        QPointer<const QObject> context;
        bool hasContext = false;
    };

    enum class Provider { apple, google };

    void loadStoredSession();
    Task<> exchange(Provider provider, QJsonObject body, std::optional<QString> email);
    void setSessionToken(std::optional<QString> token);
    void setExpiry(const std::optional<QString>& text);
    void setError(std::optional<QString> error);
    void setLoading(bool loading);

    SettingsManager& m_settings;
    KeychainHelper& m_keychain;
    ServiceSession& m_network;
    GoogleSignIn* m_google = nullptr;
    bool m_isLoading = false;
    std::optional<QString> m_error;
    std::optional<QString> m_sessionToken;
    std::optional<QDateTime> m_expiresAt;
    std::optional<QString> m_userEmail;
    std::optional<QString> m_authProvider;
    std::optional<QString> m_firstName;
    std::optional<QString> m_lastName;
    std::vector<Handler> m_authLostHandlers;
    Lifetime m_session;
};

} // namespace vocto
