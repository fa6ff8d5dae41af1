#include "VoctoLocal/config/LocalConfigService.h"

#include "VoctoKit/base/Log.h"
#include "VoctoKit/data/Preferences.h"
#include "VoctoKit/service/ServiceSession.h"

namespace vocto {

namespace {

const Logger log("local-config");

} // namespace

LocalConfigService::LocalConfigService(Preferences& preferences, ServiceSession& network, Clock& clock)
    : m_preferences(preferences)
    , m_network(network)
    , m_clock(clock)
{
    // A cache that does not read stays where it is until a good fetch overwrites it.
    const auto cached = json::tryDecode<LocalModelsConfig>(m_preferences.value<QByteArray>(cacheKey).value_or(""));
    if (cached) {
        m_config = *cached;
        log.info("Loaded cached local config v{}", m_config.version);
    } else {
        m_config = LocalModelsConfig::embeddedDefaults();
        log.info("Using embedded defaults for local config");
    }
}

void LocalConfigService::start()
{
    detach(refresh());
    m_refreshTimer = m_clock.every(refreshInterval, [this] { detach(refresh()); });
}

void LocalConfigService::stop()
{
    m_refreshTimer.reset();
}

Task<> LocalConfigService::refresh()
{
    // No token: the document is the same for everyone, signed in or not.
    HttpRequest request{.url = m_network.endpoints().apiURL(path), .timeLimit = fetchTimeLimit};
    HttpAnswer answer;
    try {
        answer = co_await m_lifetime.guard(m_network.send(std::move(request)));
    } catch (const std::exception& error) {
        log.error("Local config fetch failed: {}", error);
        co_return;
    }
    if (answer.status != 200) {
        log.error("Local config fetch returned non-200");
        co_return;
    }
    try {
        setConfig(json::decode<LocalModelsConfig>(answer.body));
    } catch (const json::DecodingError& error) {
        log.error("Local config fetch failed: {}", error);
        co_return;
    }
    // The body as it came, so that the next launch reads exactly what the service said.
    m_preferences.set<QByteArray>(cacheKey, answer.body);
    log.info("Refreshed local config v{}", m_config.version);
}

void LocalConfigService::setConfig(LocalModelsConfig config)
{
    if (config == m_config)
        return;
    m_config = std::move(config);
    Q_EMIT configChanged();
}

} // namespace vocto
