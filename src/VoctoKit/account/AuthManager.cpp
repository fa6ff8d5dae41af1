#include "VoctoKit/account/AuthManager.h"

#include "VoctoKit/account/Observed.h"
#include "VoctoKit/service/ProfileRecords.h"
#include "VoctoKit/service/ServiceSession.h"

namespace vocto {

namespace {

std::optional<QString> nonEmpty(const std::optional<QString>& text)
{
    return text && !text->isEmpty() ? text : std::nullopt;
}

} // namespace

AuthManager::AuthManager(SettingsManager& settings, KeychainHelper& keychain, ServiceSession& network)
    : m_settings(settings)
    , m_keychain(keychain)
    , m_network(network)
{
    loadStoredSession();
}

void AuthManager::loadStoredSession()
{
    m_sessionToken = m_keychain.read(tokenAccount);
    if (const auto expiry = m_keychain.read(expiryAccount))
        m_expiresAt = parseInternetDate(*expiry);
    m_userEmail = m_keychain.read(emailAccount);
    m_authProvider = m_keychain.read(providerAccount);
    m_firstName = m_keychain.read(firstNameAccount);
    m_lastName = m_keychain.read(lastNameAccount);
}

bool AuthManager::isAuthenticated() const
{
    return m_sessionToken && !m_sessionToken->isEmpty() && m_expiresAt && *m_expiresAt > m_network.clock().now();
}

std::optional<QString> AuthManager::displayName() const
{
    QStringList names;
    for (const auto& name : {m_firstName, m_lastName}) {
        if (const auto shown = nonEmpty(name))
            names.append(*shown);
    }
    return names.isEmpty() ? std::nullopt : std::optional(names.join(' '));
}

void AuthManager::saveWebSession(
    const QString& token, const QString& expiry, const std::optional<QString>& email, const QString& provider)
{
    m_keychain.save(tokenAccount, token);
    m_keychain.save(expiryAccount, expiry);
    setSessionToken(token);
    setExpiry(expiry);
    if (email)
        m_keychain.save(emailAccount, *email);
    m_keychain.save(providerAccount, provider);
    if (email)
        assign(this, m_userEmail, email, &AuthManager::userEmailChanged);
    assign(this, m_authProvider, std::optional(provider), &AuthManager::authProviderChanged);
}

void AuthManager::updateName(const std::optional<QString>& first, const std::optional<QString>& last)
{
    const auto keep = [this](const char* account, const std::optional<QString>& name) {
        if (name)
            m_keychain.save(account, *name);
        else
            m_keychain.remove(account);
    };
    keep(firstNameAccount, nonEmpty(first));
    keep(lastNameAccount, nonEmpty(last));
    assign(this, m_firstName, nonEmpty(first), &AuthManager::firstNameChanged);
    assign(this, m_lastName, nonEmpty(last), &AuthManager::lastNameChanged);
}

void AuthManager::clearSession()
{
    for (const auto* account : keychainAccounts)
        m_keychain.remove(account);
    setSessionToken(std::nullopt);
    setExpiry(std::nullopt);
    assign(this, m_userEmail, std::optional<QString>(), &AuthManager::userEmailChanged);
    assign(this, m_authProvider, std::optional<QString>(), &AuthManager::authProviderChanged);
    assign(this, m_firstName, std::optional<QString>(), &AuthManager::firstNameChanged);
    assign(this, m_lastName, std::optional<QString>(), &AuthManager::lastNameChanged);
    m_session.renew();

    // A copy, so that a handler may add another without disturbing this run.
    const auto handlers = m_authLostHandlers;
    for (const auto& handler : handlers) {
        if (!handler.hasContext || handler.context)
            handler.call();
    }
}

void AuthManager::onAuthLost(std::function<void()> handler, const QObject* context)
{
    m_authLostHandlers.push_back({std::move(handler), context, context != nullptr});
}

void AuthManager::setSessionToken(std::optional<QString> token)
{
    if (token != m_sessionToken)
        m_session.renew(); // a new session: what was asked for the old one no longer counts
    assign(this, m_sessionToken, std::move(token), &AuthManager::sessionTokenChanged);
}

void AuthManager::setExpiry(const std::optional<QString>& text)
{
    assign(this, m_expiresAt, text ? parseInternetDate(*text) : std::nullopt, &AuthManager::expiresAtChanged);
}

void AuthManager::setError(std::optional<QString> error)
{
    assign(this, m_error, std::move(error), &AuthManager::errorChanged);
}

void AuthManager::setLoading(bool loading)
{
    assign(this, m_isLoading, loading, &AuthManager::isLoadingChanged);
}

} // namespace vocto
