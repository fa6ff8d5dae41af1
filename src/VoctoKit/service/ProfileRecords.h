#pragma once

#include "VoctoKit/base/Json.h"

namespace vocto {

/// The user's profile.
struct MeResponse {
    QString email;
    QString provider;
    QString firstName;
    QString lastName;

    bool operator==(const MeResponse&) const = default;

    static constexpr auto jsonFields()
    {
        return std::tuple{
            json::Field{"email", &MeResponse::email},
            json::Field{"provider", &MeResponse::provider},
            json::Field{"first_name", &MeResponse::firstName},
            json::Field{"last_name", &MeResponse::lastName},
        };
    }
};

/// A date of the internet form (RFC 3339), with or without fractional seconds. Anything else fails the document with
/// "Invalid ISO-8601 date: " and the text.
struct InternetDate {
    QDateTime value;

    bool operator==(const InternetDate&) const = default;
};

template <>
struct json::Codec<InternetDate> {
    static InternetDate read(const QJsonValue& value);
    static QJsonValue write(const InternetDate& date);
};

/// Reads an internet date-time such as "2026-01-02T03:04:05Z" or "2026-01-02T03:04:05.678+01:00".
std::optional<QDateTime> parseInternetDate(const QString& text);

struct DeviceInfo {
    /// The service's number of the device, the path element of its removal.
    qint64 id = 0;
    QString deviceID;
    QString platform;
    InternetDate lastSeenAt;
    /// Whether this is the device that asked.
    bool isCurrent = false;

    bool operator==(const DeviceInfo&) const = default;

    static constexpr auto jsonFields()
    {
        return std::tuple{
            json::Field{"id", &DeviceInfo::id},
            json::Field{"device_id", &DeviceInfo::deviceID},
            json::Field{"platform", &DeviceInfo::platform},
            json::Field{"last_seen_at", &DeviceInfo::lastSeenAt},
            json::Field{"is_current", &DeviceInfo::isCurrent},
        };
    }
};

struct DevicesResponse {
    std::vector<DeviceInfo> devices;

    static constexpr auto jsonFields() { return std::tuple{json::Field{"devices", &DevicesResponse::devices}}; }
};

struct ProviderCost {
    QString provider;
    double audioMinutes = 0;
    int transcriptions = 0;
    double costUSD = 0;

    static constexpr auto jsonFields()
    {
        return std::tuple{
            json::Field{"provider", &ProviderCost::provider},
            json::Field{"audio_minutes", &ProviderCost::audioMinutes},
            json::Field{"transcriptions", &ProviderCost::transcriptions},
            json::Field{"cost_usd", &ProviderCost::costUSD},
        };
    }
};

struct ProviderDailyCost {
    QString provider;
    double costUSD = 0;
    double audioMinutes = 0;
    int transcriptions = 0;

    static constexpr auto jsonFields()
    {
        return std::tuple{
            json::Field{"provider", &ProviderDailyCost::provider},
            json::Field{"cost_usd", &ProviderDailyCost::costUSD},
            json::Field{"audio_minutes", &ProviderDailyCost::audioMinutes},
            json::Field{"transcriptions", &ProviderDailyCost::transcriptions},
        };
    }
};

/// One day, or one hour of a day, of the usage report.
struct DailyCost {
    QString date;
    std::optional<int> hour;
    double totalCostUSD = 0;
    double audioMinutes = 0;
    int transcriptions = 0;
    std::vector<ProviderDailyCost> providers;

    static constexpr auto jsonFields()
    {
        return std::tuple{
            json::Field{"date", &DailyCost::date},
            json::Field{"hour", &DailyCost::hour},
            json::Field{"total_cost_usd", &DailyCost::totalCostUSD},
            json::Field{"audio_minutes", &DailyCost::audioMinutes},
            json::Field{"transcriptions", &DailyCost::transcriptions},
            json::Field{"providers", &DailyCost::providers},
        };
    }
};

struct UsageResponse {
    QString period;
    int totalTranscriptions = 0;
    double totalAudioMinutes = 0;
    qint64 totalFormatTokens = 0;
    double totalCostUSD = 0;
    std::vector<ProviderCost> providerCosts;
    /// Empty when the service leaves the list out.
    std::vector<DailyCost> dailyCosts;
};

template <>
struct json::Codec<UsageResponse> {
    static UsageResponse read(const QJsonValue& value);
    static QJsonValue write(const UsageResponse& usage);
};

} // namespace vocto
