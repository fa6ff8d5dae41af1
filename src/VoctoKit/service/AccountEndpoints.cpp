#include "VoctoKit/service/APIClient.h"

namespace vocto {

Task<> APIClient::pushSessionStats(std::vector<SessionStatPayload> sessions) const
{
    const auto answer = co_await send(post("/v1/stats/sessions", QJsonObject{{"sessions", json::toValue(sessions)}}));
    answer.expect(204, VoctoError::formattingFailed);
}

Task<StatsResponse> APIClient::fetchStats(QString period) const
{
    QUrlQuery query;
    query.addQueryItem("period", period);
    const auto answer = co_await send(get("/v1/stats", query));
    co_return answer.expect(200, VoctoError::formattingFailed).decodeFromSnakeCase<StatsResponse>();
}

Task<HeatmapResponse> APIClient::fetchHeatmap(int months) const
{
    QUrlQuery query;
    query.addQueryItem("months", QString::number(months));
    const auto answer = co_await send(get("/v1/stats/heatmap", query));
    co_return answer.expect(200, VoctoError::formattingFailed).decodeFromSnakeCase<HeatmapResponse>();
}

Task<UsageResponse> APIClient::fetchUsage(QString period) const
{
    QUrlQuery query;
    query.addQueryItem("period", period);
    const auto answer = co_await send(get("/v1/usage", query));
    co_return answer.expect(200, VoctoError::formattingFailed).decode<UsageResponse>();
}

Task<MeResponse> APIClient::updateProfile(QString firstName, QString lastName) const
{
    const auto answer = co_await send(patch("/v1/me", QJsonObject{{"first_name", firstName}, {"last_name", lastName}}));
    co_return answer.expect(200, VoctoError::requestFailed).decode<MeResponse>();
}

Task<> APIClient::deleteAccount() const
{
    const auto answer = co_await send(remove("/v1/me/account"));
    answer.expect(200, VoctoError::requestFailed);
}

Task<DevicesResponse> APIClient::fetchDevices() const
{
    const auto answer = co_await send(get("/v1/me/devices"));
    co_return answer.expect(200, VoctoError::requestFailed).decode<DevicesResponse>();
}

Task<> APIClient::removeDevice(qint64 deviceID) const
{
    const auto answer = co_await send(remove("/v1/me/devices/" + QString::number(deviceID)));
    answer.expect(204, VoctoError::requestFailed);
}

} // namespace vocto
