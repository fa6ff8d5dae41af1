#include "sync/EventLog.h"

#include "server/Router.h"

namespace vocto::local {

namespace {

std::optional<qint64> sinceID(const Request& request)
{
    if (!request.query.hasQueryItem("since_id"))
        return std::nullopt;
    bool valid = false;
    const auto since = request.query.queryItemValue("since_id").toLongLong(&valid);
    if (!valid)
        throw ApiError::badRequest("\"since_id\" must be a whole number.");
    return since;
}

} // namespace

void EventLog::addRoutes(Router& router)
{
    using enum Router::Access;
    router.add(Method::get, m_collection.path, signedIn,
        [this](const Request& request) { return Reply::json(pull(sinceID(request))); });
    router.add(Method::post, m_collection.path, signedIn,
        [this](const Request& request) { return Reply::json(push(requestObject(request))); });
}

} // namespace vocto::local
