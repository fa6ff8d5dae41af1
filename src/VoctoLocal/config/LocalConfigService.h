#pragma once

#include "VoctoKit/base/Clock.h"
#include "VoctoLocal/config/LocalModelsConfig.h"

#include <QObject>

namespace vocto {

class Preferences;
class ServiceSession;

/// Holds the on-device models' configuration in force: the last document the service served, kept in the
/// preferences for the next launch, or the built-in one. Once started it asks the service at once and every half
/// hour; a failed fetch keeps what is in force and is only logged. Lives on the main thread; readers take a copy
/// when they need it.
class LocalConfigService final : public QObject {
    Q_OBJECT

public:
    static constexpr auto path = "/v1/config/local-models";
    static constexpr auto cacheKey = "vocto.localModelsConfig.v2";
    static constexpr Duration refreshInterval = 1800s;
    static constexpr Duration fetchTimeLimit = 10s;

    /// `preferences` is the standard file, where the served document is cached.
    LocalConfigService(Preferences& preferences, ServiceSession& network, Clock& clock);

    const LocalModelsConfig& config() const { return m_config; }

    /// Fetches now and then every `refreshInterval`. Calling it again starts over with one timer.
    void start();
    void stop();
    bool isRunning() const { return m_refreshTimer != nullptr; }

    /// One fetch. It never fails: whatever goes wrong leaves the configuration and the cache as they were.
    Task<> refresh();

Q_SIGNALS:
    /// The configuration in force became a different one.
    void configChanged();

private:
    void setConfig(LocalModelsConfig config);

    Preferences& m_preferences;
    ServiceSession& m_network;
    Clock& m_clock;
    LocalModelsConfig m_config;
    Timer m_refreshTimer;
    Lifetime m_lifetime;
};

} // namespace vocto
