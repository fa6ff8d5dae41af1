#include "VoctoKit/account/GoogleSignIn.h"

#include "VoctoKit/account/LoopbackListener.h"
#include "VoctoKit/base/Json.h"
#include "VoctoKit/base/Log.h"
#include "VoctoKit/base/Text.h"
#include "VoctoKit/data/ResourceBundle.h"
#include "VoctoKit/service/ServiceSession.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QUrlQuery>

namespace vocto {

namespace {

const Logger logger{"auth"};

using Reason = GoogleSignInError::Reason;

constexpr auto base64url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QString randomText(int bytes)
{
    QByteArray data(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(data.begin(), data.end());
    return QString::fromLatin1(data.toBase64(base64url));
}

// Made for each answer, in the language that the interface has then.
QByteArray receivedPage()
{
    return LoopbackListener::messagePage("200 OK", ResourceBundle::localized("Signed in with Google"),
        ResourceBundle::localized("You can close this tab and return to Vocto."));
}

QByteArray failedPage()
{
    return LoopbackListener::messagePage("400 Bad Request", ResourceBundle::localized("Sign-in failed"),
        ResourceBundle::localized("You can close this tab and try again."));
}

/// The claims of an identity token. Its signature is the service's to check; this side only reads the address and
/// makes sure that the token was made for this client and this attempt.
std::optional<QJsonObject> claimsOf(const QString& idToken)
{
    const auto parts = idToken.split('.');
    if (parts.size() != 3)
        return std::nullopt;
    const auto payload = QByteArray::fromBase64Encoding(parts[1].toLatin1(), base64url);
    if (!payload)
        return std::nullopt;
    try {
        const auto claims = json::parse(*payload);
        return claims.isObject() ? std::optional(claims.toObject()) : std::nullopt;
    } catch (const json::DecodingError&) {
        return std::nullopt;
    }
}

bool hasAudience(const QJsonObject& claims, const QString& clientID)
{
    const auto audience = claims.value("aud");
    if (audience.isArray())
        return audience.toArray().contains(clientID);
    return audience.toString() == clientID;
}

} // namespace

struct GoogleSignIn::Attempt {
    QString verifier = randomText(32);
    QString state = randomText(16);
    QString nonce = randomText(16);
    QString redirectURI;
    Promise<QString> code;
    QPointer<LoopbackListener> listener;
    Timer deadline;

    void end(const std::function<void()>& settle)
    {
        if (code.isSettled())
            return;
        deadline.reset();
        if (listener)
            listener->finish();
        settle();
    }

    void fail(Reason reason, const QString& message)
    {
        end([&] { code.reject(GoogleSignInError(reason, message)); });
    }

    std::optional<QByteArray> answer(const QByteArray& request)
    {
        const auto text = text::fromUtf8(request);
        if (!text || !text->startsWith("GET "))
            return std::nullopt;
        const auto query = LoopbackListener::queryOf(text->section(' ', 1, 1) + ' ', callbackPath);
        if (!query)
            return LoopbackListener::notFound;
        const auto pairs = parseQueryString(*query);
        if (pairs.value("state") != state) {
            // Someone else's answer, or a stale one: it must not end this attempt.
            logger.warning("A Google sign-in callback came with a state that is not ours");
            return failedPage();
        }
        if (pairs.contains("error")) {
            const auto error = pairs.value("error");
            if (error == "access_denied")
                fail(Reason::cancelled, ResourceBundle::localized("Google sign-in was cancelled."));
            else
                fail(Reason::refused, ResourceBundle::localized("Google refused the sign-in: %1").arg(error));
            return failedPage();
        }
        if (!pairs.contains("code")) {
            fail(Reason::invalidCallback, ResourceBundle::localized("Google's answer carried no authorization code."));
            return failedPage();
        }
        end([&] { code.resolve(pairs.value("code")); });
        return receivedPage();
    }
};

GoogleSignIn::GoogleSignIn(GoogleClient client, Browser& browser, ServiceSession& network)
    : m_client(std::move(client))
    , m_browser(browser)
    , m_network(network)
{
}

Task<GoogleUser> GoogleSignIn::signIn()
{
    if (!isConfigured()) {
        throw GoogleSignInError(Reason::notConfigured,
            ResourceBundle::localized(
                "Google sign-in is not available: this build has no Google client identifier (%1).")
                .arg("VOCTO_GOOGLE_CLIENT_ID"));
    }
    const auto attempt = std::make_shared<Attempt>();
    auto* listener = new LoopbackListener(
        [attempt](const QByteArray& request) { return attempt->answer(request); }, m_network.clock());
    attempt->listener = listener;
    if (!listener->listen()) {
        listener->finish();
        throw GoogleSignInError(Reason::noPort, ResourceBundle::localized("Failed to start local server"));
    }
    attempt->redirectURI = QString("http://127.0.0.1:%1%2").arg(listener->port()).arg(callbackPath);
    attempt->deadline = m_network.clock().after(timeLimit, [weak = std::weak_ptr(attempt)] {
        if (const auto attempt = weak.lock())
            attempt->fail(Reason::timedOut, ResourceBundle::localized("Google sign-in timed out."));
    });

    const auto challenge = QCryptographicHash::hash(attempt->verifier.toLatin1(), QCryptographicHash::Sha256);
    QUrlQuery query;
    query.addQueryItem("client_id", m_client.clientID);
    query.addQueryItem("redirect_uri", attempt->redirectURI);
    query.addQueryItem("response_type", "code");
    query.addQueryItem("scope", "openid email profile");
    query.addQueryItem("code_challenge", QString::fromLatin1(challenge.toBase64(base64url)));
    query.addQueryItem("code_challenge_method", "S256");
    query.addQueryItem("state", attempt->state);
    query.addQueryItem("nonce", attempt->nonce);
    auto page = m_client.authorizationURL;
    page.setQuery(query);
    m_browser.open(page);

    const auto code = co_await attempt->code.task();
    auto user = co_await redeem(code, attempt);
    m_currentUser = user;
    co_return user;
}

Task<GoogleUser> GoogleSignIn::redeem(QString code, std::shared_ptr<Attempt> attempt)
{
    QUrlQuery form;
    form.addQueryItem("grant_type", "authorization_code");
    form.addQueryItem("code", code);
    form.addQueryItem("redirect_uri", attempt->redirectURI);
    form.addQueryItem("client_id", m_client.clientID);
    form.addQueryItem("code_verifier", attempt->verifier);
    if (!m_client.clientSecret.isEmpty())
        form.addQueryItem("client_secret", m_client.clientSecret);
    HttpRequest request{.method = "POST",
        .url = m_client.tokenURL,
        .headers = {{"Content-Type", "application/x-www-form-urlencoded"}, {"Accept", "application/json"}},
        .body = form.toString(QUrl::FullyEncoded).replace("+", "%2B").toUtf8()};
    const auto answer = co_await m_network.send(std::move(request));

    const auto reply = answer.body.isEmpty() ? std::nullopt : json::tryDecode<QJsonObject>(answer.body);
    if (answer.status != 200) {
        const auto reason = reply ? reply->value("error").toString() : QString();
        logger.error("Google's token endpoint answered {} {}", answer.status, reason);
        const auto status = QString::number(answer.status);
        throw GoogleSignInError(Reason::refused,
            reason.isEmpty()
                ? ResourceBundle::localized("Google refused the sign-in (HTTP %1)").arg(status)
                : ResourceBundle::localized("Google refused the sign-in (HTTP %1): %2").arg(status, reason));
    }
    const auto idToken = reply ? reply->value("id_token").toString() : QString();
    const auto claims = claimsOf(idToken);
    if (!claims || !hasAudience(*claims, m_client.clientID) || claims->value("nonce").toString() != attempt->nonce)
        throw GoogleSignInError(
            Reason::invalidCallback, ResourceBundle::localized("Google's answer carried no identity token for Vocto."));
    const auto email = claims->value("email");
    co_return GoogleUser{idToken, email.isString() ? std::optional(email.toString()) : std::nullopt};
}

} // namespace vocto
