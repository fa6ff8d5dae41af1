#include "stats/Dictations.h"

#include "server/Router.h"

namespace vocto::local {

namespace {

constexpr int mostMonths = 36;

int monthsOf(const Request& request)
{
    bool valid = false;
    const auto months = request.query.queryItemValue("months").toInt(&valid);
    if (!valid || months < 1 || months > mostMonths)
        throw ApiError::badRequest(QString("\"months\" must be a whole number from 1 to %1.").arg(mostMonths));
    return months;
}

} // namespace

void Dictations::addRoutes(Router& router)
{
    using enum Router::Access;
    router.add(Method::post, "/v1/stats/sessions", signedIn, [this](const Request& request) {
        record(requestObject(request));
        return Reply::empty(204);
    });
    router.add(Method::get, "/v1/stats", signedIn,
        [this](const Request& request) { return Reply::json(figures(request.query.queryItemValue("period"))); });
    router.add(Method::get, "/v1/stats/heatmap", signedIn,
        [this](const Request& request) { return Reply::json(heatmap(monthsOf(request))); });
}

} // namespace vocto::local
