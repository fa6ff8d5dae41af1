#include "VoctoKit/service/ProfileRecords.h"
#include "VoctoKit/service/StatsRecords.h"
#include "VoctoKit/service/TranscriptionRecords.h"

#include <QRegularExpression>

namespace vocto {

DeepgramTokenResponse json::Codec<DeepgramTokenResponse>::read(const QJsonValue& value)
{
    const auto object = fromValue<QJsonObject>(value);
    return {required<QString>(object, "token"), optional<int>(object, "expires_in").value_or(300)};
}

QJsonValue json::Codec<DeepgramTokenResponse>::write(const DeepgramTokenResponse& response)
{
    return QJsonObject{{"token", response.token}, {"expires_in", response.expiresIn}};
}

namespace {

// What the daily list must hold when it is there; the report reads without it.
struct UsageFields {
    QString period;
    int totalTranscriptions = 0;
    double totalAudioMinutes = 0;
    qint64 totalFormatTokens = 0;
    double totalCostUSD = 0;
    std::vector<ProviderCost> providerCosts;
    std::optional<std::vector<DailyCost>> dailyCosts;

    static constexpr auto jsonFields()
    {
        return std::tuple{
            json::Field{"period", &UsageFields::period},
            json::Field{"total_transcriptions", &UsageFields::totalTranscriptions},
            json::Field{"total_audio_minutes", &UsageFields::totalAudioMinutes},
            json::Field{"total_format_tokens", &UsageFields::totalFormatTokens},
            json::Field{"total_cost_usd", &UsageFields::totalCostUSD},
            json::Field{"provider_costs", &UsageFields::providerCosts},
            json::Field{"daily_costs", &UsageFields::dailyCosts},
        };
    }
};

} // namespace

UsageResponse json::Codec<UsageResponse>::read(const QJsonValue& value)
{
    auto fields = fromValue<UsageFields>(value);
    return {fields.period, fields.totalTranscriptions, fields.totalAudioMinutes, fields.totalFormatTokens,
        fields.totalCostUSD, std::move(fields.providerCosts),
        std::move(fields.dailyCosts).value_or(std::vector<DailyCost>{})};
}

QJsonValue json::Codec<UsageResponse>::write(const UsageResponse& usage)
{
    return toValue(UsageFields{usage.period, usage.totalTranscriptions, usage.totalAudioMinutes,
        usage.totalFormatTokens, usage.totalCostUSD, usage.providerCosts, usage.dailyCosts});
}

std::optional<QDateTime> parseInternetDate(const QString& text)
{
    static const QRegularExpression form(R"(^(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2})(?:\.(\d+))?(Z|[+-]\d{2}:\d{2})$)");
    const auto match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // Qt reads at most milliseconds; finer digits only round.
    const auto fraction = match.captured(2).left(3).leftJustified(3, '0');
    const auto zone = match.captured(3);
    auto date = QDateTime::fromString(match.captured(1) + '.' + fraction + zone, Qt::ISODateWithMs);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

InternetDate json::Codec<InternetDate>::read(const QJsonValue& value)
{
    const auto text = fromValue<QString>(value);
    const auto date = parseInternetDate(text);
    if (!date)
        throw DecodingError("Invalid ISO-8601 date: " + text);
    return {*date};
}

QJsonValue json::Codec<InternetDate>::write(const InternetDate& date)
{
    return date.value.toUTC().toString(Qt::ISODateWithMs);
}

QString keyFromSnakeCase(const QString& key)
{
    const auto first = key.indexOf(QRegularExpression("[^_]"));
    if (first < 0)
        return key;
    auto last = key.size() - 1;
    while (key[last] == '_')
        --last;
    const auto words = key.mid(first, last - first + 1).split('_', Qt::SkipEmptyParts);
    QString converted = words.front();
    for (const auto& word : words.mid(1))
        converted += word.left(1).toUpper() + word.mid(1).toLower();
    return key.left(first) + converted + key.mid(last + 1);
}

QJsonValue fromSnakeCase(const QJsonValue& document)
{
    if (document.isArray()) {
        QJsonArray converted;
        for (const auto& element : document.toArray())
            converted.append(fromSnakeCase(element));
        return converted;
    }
    if (document.isObject()) {
        QJsonObject converted;
        const auto object = document.toObject();
        for (auto member = object.begin(); member != object.end(); ++member)
            converted.insert(keyFromSnakeCase(member.key()), fromSnakeCase(member.value()));
        return converted;
    }
    return document;
}

} // namespace vocto
