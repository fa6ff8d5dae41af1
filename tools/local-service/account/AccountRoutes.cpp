#include "account/Account.h"

#include "server/Router.h"

#include "VoctoKit/base/Json.h"

namespace vocto::local {

namespace {

QString requiredText(const QJsonObject& body, const QString& key)
{
    try {
        return json::required<QString>(body, key);
    } catch (const json::DecodingError& error) {
        throw ApiError::badRequest(messageOf(error));
    }
}

} // namespace

void Account::addRoutes(Router& router)
{
    using enum Router::Access;
    router.add(Method::get, "/v1/me", signedIn, [this](const Request&) { return Reply::json(profile()); });
    router.add(Method::patch, "/v1/me", signedIn, [this](const Request& request) {
        const auto body = requestObject(request);
        rename(requiredText(body, "first_name"), requiredText(body, "last_name"));
        return Reply::json(profile());
    });
    router.add(Method::get, "/v1/me/devices", signedIn,
        [this](const Request& request) { return Reply::json(devices(*request.caller)); });
    router.add(Method::del, "/v1/me/devices/{}", signedIn, [this](const Request& request) {
        if (!removeDevice(request.arguments.front().toLongLong()))
            throw ApiError(404, "not_found", "There is no such device.");
        return Reply::empty(204);
    });
    router.add(Method::del, "/v1/me/account", signedIn, [this](const Request&) {
        erase();
        return Reply::json(QJsonObject{});
    });
    router.add(Method::del, "/v1/auth/session", signedIn, [this](const Request& request) {
        m_sessions.revoke(request.caller->tokenDigest);
        return Reply::empty(204);
    });
}

} // namespace vocto::local
