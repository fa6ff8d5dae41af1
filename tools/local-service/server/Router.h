#pragma once

#include "server/Http.h"

#include "VoctoKit/base/Async.h"

#include <functional>
#include <vector>

namespace vocto::local {

/// Finds the handler of a request by method and path, and lets through only signed-in callers where a route asks for
/// it. A "{}" segment of a route's path stands for a decimal number.
class Router {
public:
    enum class Access { open, signedIn };
    using Handler = std::function<Task<Reply>(Request)>;
    using ImmediateHandler = std::function<Reply(const Request&)>;
    /// The caller that a request's token names, if any.
    using Authenticator = std::function<std::optional<Caller>(const Request&)>;

    explicit Router(Authenticator authenticator);

    void add(Method method, const QString& path, Access access, Handler handler);
    void add(Method method, const QString& path, Access access, ImmediateHandler handler);

    /// Whether some route serves that path, by any method.
    bool knows(const QString& path) const;
    /// Who may call the route of that method and path; none when there is no such route.
    std::optional<Access> accessOf(Method method, const QString& path) const;
    /// Whether the request's token names a caller, judged from its header fields alone.
    bool isSignedIn(const Request& request) const { return m_authenticator(request).has_value(); }

    /// Never fails: a refusal or a fault becomes an error answer.
    Task<Reply> dispatch(Request request) const;

private:
    struct Route {
        Method method;
        QStringList segments;
        Access access;
        Handler handler;
    };

    static std::optional<QStringList> match(const Route& route, const QString& path);
    Task<Reply> run(const Route* route, Request request) const;

    Authenticator m_authenticator;
    std::vector<Route> m_routes;
};

} // namespace vocto::local
