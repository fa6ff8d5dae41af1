#pragma once

#include "VoctoKit/data/SettingsManager.h"

#include <QObject>

#include <optional>

namespace vocto {

/// An update that the service announced.
struct UpdateInfo {
    QString version;
    QString url;
    /// The user has not yet dismissed an alert for this version.
    bool isFirstAlert = false;

    bool operator==(const UpdateInfo&) const = default;
};

/// Turns the service's announcements of a newer version into one alert per version: the version the user last
/// dismissed is remembered across reconnections and launches. Main thread only.
class UpdateChecker final : public QObject {
    Q_OBJECT

public:
    explicit UpdateChecker(SettingsManager& settings);

    const std::optional<UpdateInfo>& availableUpdate() const { return m_availableUpdate; }
    /// Whether the alert is due.
    bool shouldAlert() const { return m_availableUpdate && m_availableUpdate->isFirstAlert; }

    void handle(const QString& version, const QString& url);
    /// The user dismissed the alert: the notice stays, the alert is not shown again for its version.
    void acknowledge();

Q_SIGNALS:
    void availableUpdateChanged();

private:
    void setAvailableUpdate(UpdateInfo update);

    SettingsManager& m_settings;
    std::optional<UpdateInfo> m_availableUpdate;
};

} // namespace vocto
