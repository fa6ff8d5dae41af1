#include "VoctoKit/account/AuthManager.h"

#include "VoctoKit/account/GoogleSignIn.h"
#include "VoctoKit/account/Observed.h"
#include "VoctoKit/base/Log.h"
#include "VoctoKit/base/Text.h"
#include "VoctoKit/data/Constants.h"
#include "VoctoKit/data/ResourceBundle.h"
#include "VoctoKit/service/ProfileRecords.h"
#include "VoctoKit/service/ServiceSession.h"

namespace vocto {

namespace {

const Logger logger{"auth"};

/// The service's answer to either sign-in exchange.
struct AuthResponse {
    QString sessionToken;
    QString expiresAt;

    static constexpr auto jsonFields()
    {
        return std::tuple{
            json::Field{"session_token", &AuthResponse::sessionToken},
            json::Field{"expires_at", &AuthResponse::expiresAt},
        };
    }
};

HttpRequest request(const ServiceSession& network, QByteArray method, const QString& path)
{
    return {.method = std::move(method), .url = network.endpoints().apiURL(path)};
}

void authorize(HttpRequest& request, const QString& token)
{
    request.headers.append({QByteArray("Authorization"), "Bearer " + token.toUtf8()});
}

} // namespace

Task<> AuthManager::authenticateWithGoogle(QString idToken, std::optional<QString> email)
{
    co_await exchange(Provider::google,
        {{"id_token", idToken}, {"device_id", deviceID()}, {"platform", VoctoConstants::platform}}, std::move(email));
}

Task<> AuthManager::authenticate(QString identityToken)
{
    co_await exchange(Provider::apple,
        {{"identity_token", identityToken}, {"device_id", deviceID()}, {"platform", VoctoConstants::platform}},
        std::nullopt);
}

Task<> AuthManager::exchange(Provider provider, QJsonObject body, std::optional<QString> email)
{
    const bool isGoogle = provider == Provider::google;
    const auto* operation = isGoogle ? "authenticateWithGoogle" : "authenticate";
    setLoading(true);
    setError(std::nullopt);

    auto outgoing = request(m_network, "POST", isGoogle ? "/v1/auth/google" : "/v1/auth/apple");
    outgoing.headers.append({QByteArray("Content-Type"), QByteArray("application/json")});
    outgoing.body = json::serialize(body);
    try {
        const auto answer = co_await m_network.send(std::move(outgoing));
        if (answer.status != 200) {
            const auto detail = text::fromUtf8(answer.body).value_or("Unknown error");
            logger.error("{}: HTTP {} — {}", operation, answer.status, detail);
            setError(
                ResourceBundle::localized("Auth failed (HTTP %1): %2").arg(QString::number(answer.status), detail));
        } else {
            const auto session = json::decode<AuthResponse>(answer.body);
            saveWebSession(session.sessionToken, session.expiresAt, email, isGoogle ? "google" : "apple");
        }
    } catch (const std::exception& error) {
        logger.error("{}: network error — {}", operation, error);
        setError(ResourceBundle::localized("Network error: %1").arg(messageOf(error)));
    }
    setLoading(false);
}

Task<> AuthManager::fetchUserInfo()
{
    const auto token = m_sessionToken;
    if (!token)
        co_return;
    auto outgoing = request(m_network, "GET", "/v1/me");
    authorize(outgoing, *token);
    MeResponse profile;
    try {
        const auto answer = co_await forCurrentSession(m_network.send(std::move(outgoing)));
        if (answer.status != 200)
            co_return; // a refusal here is no reason to end the session
        profile = json::decode<MeResponse>(answer.body);
    } catch (const Cancelled&) {
        co_return; // the profile of a session that has ended
    } catch (const std::exception& error) {
        logger.error("fetchUserInfo failed: {}", error);
        co_return;
    }

    if (!profile.email.isEmpty())
        m_keychain.save(emailAccount, profile.email);
    m_keychain.save(providerAccount, profile.provider);
    if (!profile.email.isEmpty())
        assign(this, m_userEmail, std::optional(profile.email), &AuthManager::userEmailChanged);
    assign(this, m_authProvider, std::optional(profile.provider), &AuthManager::authProviderChanged);
    updateName(profile.firstName, profile.lastName);
}

Task<> AuthManager::signOut()
{
    const auto token = m_sessionToken;
    if (!token)
        co_return;
    auto outgoing = request(m_network, "DELETE", "/v1/auth/session");
    authorize(outgoing, *token);
    try {
        co_await m_network.send(std::move(outgoing));
    } catch (const std::exception& error) {
        logger.error("signOut: session DELETE failed — {}", error);
    }
    if (m_google)
        m_google->signOut();
    // Another way out may have ended this session meanwhile, and the user may have signed in again.
    if (m_sessionToken == token)
        clearSession();
}

} // namespace vocto
