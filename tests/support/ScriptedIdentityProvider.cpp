#include "support/ScriptedIdentityProvider.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QUrlQuery>
#include <QUuid>

namespace vocto {

namespace {

constexpr auto base64url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QByteArray segment(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toBase64(base64url);
}

ScriptedPeer::Response refusal(const char* error)
{
    return ScriptedPeer::Response::json(400, QByteArray(R"({"error": ")") + error + "\"}");
}

} // namespace

ScriptedIdentityProvider::ScriptedIdentityProvider()
{
    m_peer.on("POST", "/token", [this](const ScriptedPeer::Request& request) { return redeem(request); });
}

QUrl ScriptedIdentityProvider::consent(const QUrl& page)
{
    const QUrlQuery query(page);
    const auto code = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_grants[code] = {query.queryItemValue("client_id", QUrl::FullyDecoded),
        query.queryItemValue("redirect_uri", QUrl::FullyDecoded),
        query.queryItemValue("code_challenge", QUrl::FullyDecoded), query.queryItemValue("nonce", QUrl::FullyDecoded)};
    QUrl redirect(query.queryItemValue("redirect_uri", QUrl::FullyDecoded));
    redirect.setQuery(QUrlQuery{{"code", code}, {"state", query.queryItemValue("state")}, {"scope", "email"}});
    return redirect;
}

QUrl ScriptedIdentityProvider::decline(const QUrl& page)
{
    const QUrlQuery query(page);
    QUrl redirect(query.queryItemValue("redirect_uri", QUrl::FullyDecoded));
    redirect.setQuery(QUrlQuery{{"error", "access_denied"}, {"state", query.queryItemValue("state")}});
    return redirect;
}

ScriptedPeer::Response ScriptedIdentityProvider::redeem(const ScriptedPeer::Request& request)
{
    const QUrlQuery form(QString::fromUtf8(request.body));
    const auto value = [&](const char* name) { return form.queryItemValue(name, QUrl::FullyDecoded); };
    if (request.header("content-type") != "application/x-www-form-urlencoded"
        || value("grant_type") != "authorization_code")
        return refusal("invalid_request");
    const auto grant = m_grants.find(value("code"));
    if (grant == m_grants.end())
        return refusal("invalid_grant");
    const auto issued = grant->second;
    m_grants.erase(grant); // a code is good once
    const auto verified = QCryptographicHash::hash(value("code_verifier").toLatin1(), QCryptographicHash::Sha256);
    if (issued.clientID != value("client_id") || value("client_secret") != clientSecret
        || issued.redirectURI != value("redirect_uri") || verified.toBase64(base64url) != issued.challenge.toLatin1())
        return refusal("invalid_grant");

    lastIdToken = segment({{"alg", "RS256"}, {"typ", "JWT"}}) + '.'
        + segment({{"iss", "https://accounts.example.com"}, {"aud", issued.clientID}, {"sub", "1234"}, {"email", email},
            {"nonce", issued.nonce}})
        + ".c2lnbmF0dXJl";
    return ScriptedPeer::Response::json(200,
        QJsonDocument(QJsonObject{{"access_token", "ya29.access"}, {"id_token", lastIdToken}, {"token_type", "Bearer"},
                          {"expires_in", 3599}})
            .toJson());
}

} // namespace vocto
