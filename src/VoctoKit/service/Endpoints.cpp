#include "VoctoKit/service/Endpoints.h"

#include "VoctoKit/service/EndpointDefaults.h"

#include <QByteArray>
#include <QHostAddress>

namespace vocto {

namespace {

QString environment(const char* name, const char* fallback)
{
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariable(name) : QString::fromUtf8(fallback);
}

QStringList pinList(const QString& text)
{
    QStringList pins;
    for (const auto& pin : text.split(',', Qt::SkipEmptyParts))
        pins.append(pin.trimmed());
    return pins;
}

Endpoints read(const auto& value)
{
    return Endpoints{
        .apiOrigin = QUrl(value("VOCTO_API_ORIGIN", endpointDefaults::apiOrigin)),
        .webHost = QUrl(value("VOCTO_WEB_HOST", endpointDefaults::webHost)),
        .modelHub = QUrl(value("VOCTO_MODEL_HUB", endpointDefaults::modelHub)),
        .pins = pinList(value("VOCTO_PINS", endpointDefaults::pins)),
        .googleClientID = value("VOCTO_GOOGLE_CLIENT_ID", endpointDefaults::googleClientID),
        .googleClientSecret = value("VOCTO_GOOGLE_CLIENT_SECRET", endpointDefaults::googleClientSecret),
        .googleAuthorizationURL =
            QUrl(value("VOCTO_GOOGLE_AUTHORIZATION_URL", endpointDefaults::googleAuthorizationURL)),
        .googleTokenURL = QUrl(value("VOCTO_GOOGLE_TOKEN_URL", endpointDefaults::googleTokenURL)),
        .updateFeed = QUrl(value("VOCTO_UPDATE_FEED", endpointDefaults::updateFeed)),
    };
}

void requireSafeScheme(const char* setting, const QUrl& url)
{
    if (url.isEmpty())
        return;
    if (!url.isValid() || url.host().isEmpty())
        throw ConfigurationError(QString("%1 \"%2\" is not an address.").arg(setting, url.toString()));
    if (url.scheme() == "https" || (url.scheme() == "http" && isLoopbackHost(url.host())))
        return;
    throw ConfigurationError(
        QString("%1 \"%2\" must use HTTPS; plain HTTP is accepted only on this machine.").arg(setting, url.toString()));
}

bool isPin(const QString& pin)
{
    const auto digest = QByteArray::fromBase64Encoding(pin.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return pin.size() == 44 && digest && digest.decoded.size() == 32;
}

} // namespace

Endpoints Endpoints::defaults()
{
    return read([](const char*, const char* fallback) { return QString::fromUtf8(fallback); });
}

Endpoints Endpoints::fromEnvironment()
{
    auto endpoints = read(environment);
    endpoints.validate();
    return endpoints;
}

const Endpoints& Endpoints::current()
{
    struct Loaded {
        std::optional<Endpoints> endpoints;
        QString problem;
    };
    static const Loaded loaded = [] {
        try {
            return Loaded{fromEnvironment(), {}};
        } catch (const ConfigurationError& error) {
            return Loaded{std::nullopt, messageOf(error)};
        }
    }();
    if (!loaded.endpoints)
        throw ConfigurationError(loaded.problem);
    return *loaded.endpoints;
}

void Endpoints::validate() const
{
    if (apiOrigin.isEmpty())
        throw ConfigurationError("The service's address (VOCTO_API_ORIGIN) is not set.");
    requireSafeScheme("The service's address (VOCTO_API_ORIGIN)", apiOrigin);
    if (!apiOrigin.path().isEmpty() || apiOrigin.hasQuery() || apiOrigin.hasFragment())
        throw ConfigurationError(
            QString("The service's address \"%1\" must be an origin only, without a path.").arg(apiOrigin.toString()));
    requireSafeScheme("The web host (VOCTO_WEB_HOST)", webHost);
    requireSafeScheme("The model hub (VOCTO_MODEL_HUB)", modelHub);
    requireSafeScheme("The Google authorization address (VOCTO_GOOGLE_AUTHORIZATION_URL)", googleAuthorizationURL);
    requireSafeScheme("The Google token address (VOCTO_GOOGLE_TOKEN_URL)", googleTokenURL);
    requireSafeScheme("The update feed (VOCTO_UPDATE_FEED)", updateFeed);
    if (isPinned() && pins.isEmpty())
        throw ConfigurationError(QString("The service at %1 has no pinned keys (VOCTO_PINS): its connections would "
                                         "not be pinned, so none is made.")
                .arg(apiOrigin.toString()));
    for (const auto& pin : pins) {
        if (!isPin(pin))
            throw ConfigurationError(
                QString("The pin \"%1\" is not the base64 text of a SHA-256 digest (VOCTO_PINS).").arg(pin));
    }
}

QUrl Endpoints::apiURL(const QString& path) const
{
    return QUrl(apiOrigin.toString(QUrl::StripTrailingSlash) + path);
}

QUrl Endpoints::socketURL() const
{
    auto url = apiURL("/v1/ws");
    url.setScheme(apiOrigin.scheme() == "https" ? "wss" : "ws");
    return url;
}

bool isLoopbackHost(const QString& host)
{
    if (host.compare("localhost", Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace vocto
