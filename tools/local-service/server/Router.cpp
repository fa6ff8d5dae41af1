#include "server/Router.h"

#include "VoctoKit/base/Log.h"

namespace vocto::local {

namespace {

const Logger log("local-service");

Task<Reply> answerNow(Router::ImmediateHandler handler, Request request)
{
    co_return handler(request);
}

bool isNumber(const QString& segment)
{
    bool valid = false;
    segment.toLongLong(&valid);
    return valid && segment.front().isDigit();
}

} // namespace

Router::Router(Authenticator authenticator)
    : m_authenticator(std::move(authenticator))
{
}

void Router::add(Method method, const QString& path, Access access, Handler handler)
{
    m_routes.push_back({method, path.split('/'), access, std::move(handler)});
}

void Router::add(Method method, const QString& path, Access access, ImmediateHandler handler)
{
    add(method, path, access, Handler([handler](Request request) { return answerNow(handler, std::move(request)); }));
}

std::optional<QStringList> Router::match(const Route& route, const QString& path)
{
    const auto segments = path.split('/');
    if (segments.size() != route.segments.size())
        return std::nullopt;
    QStringList arguments;
    for (qsizetype index = 0; index < segments.size(); ++index) {
        if (route.segments[index] == "{}" && isNumber(segments[index]))
            arguments.append(segments[index]);
        else if (route.segments[index] != segments[index])
            return std::nullopt;
    }
    return arguments;
}

bool Router::knows(const QString& path) const
{
    return std::ranges::any_of(m_routes, [&](const Route& route) { return match(route, path).has_value(); });
}

std::optional<Router::Access> Router::accessOf(Method method, const QString& path) const
{
    for (const auto& route : m_routes)
        if (route.method == method && match(route, path))
            return route.access;
    return std::nullopt;
}

Task<Reply> Router::dispatch(Request request) const
{
    bool pathKnown = false;
    for (const auto& route : m_routes) {
        auto arguments = match(route, request.path);
        if (!arguments)
            continue;
        pathKnown = true;
        if (route.method != request.method)
            continue;
        request.arguments = std::move(*arguments);
        co_return co_await run(&route, std::move(request));
    }
    co_return pathKnown ? ApiError(405, "method_not_allowed", "This endpoint does not take that method.").reply()
                        : ApiError::notFound().reply();
}

Task<Reply> Router::run(const Route* route, Request request) const
{
    const auto path = request.path;
    try {
        if (route->access == Access::signedIn) {
            request.caller = m_authenticator(request);
            if (!request.caller)
                throw ApiError::unauthorized();
        }
        co_return co_await route->handler(std::move(request));
    } catch (const ApiError& refusal) {
        co_return refusal.reply();
    } catch (const std::exception& fault) {
        log.error("Request for {} failed: {}", path, fault);
        co_return ApiError(500, "internal", messageOf(fault)).reply();
    }
}

} // namespace vocto::local
