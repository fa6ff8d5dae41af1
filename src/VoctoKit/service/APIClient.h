#pragma once

#include "VoctoKit/base/Async.h"
#include "VoctoKit/base/RawValue.h"
#include "VoctoKit/data/Language.h"
#include "VoctoKit/data/ToneDefinition.h"
#include "VoctoKit/service/Answer.h"
#include "VoctoKit/service/ProfileRecords.h"
#include "VoctoKit/service/StatsRecords.h"
#include "VoctoKit/service/SyncRecords.h"
#include "VoctoKit/service/TranscriptionRecords.h"

#include <QUrlQuery>

namespace vocto {

/// The service's REST API for one session token. Make one for each piece of work with the current token; it holds
/// nothing else, so a failure changes nothing for the next call. Every operation fails with a `VoctoError`, a
/// `TransportError`, or the decoding error of an answer that does not read.
///
/// Operations use the client only until they first wait, so the client may be a temporary:
/// `co_await APIClient(token).fetchTones()`.
class APIClient {
public:
    /// How a transcription was made, for the transcription log.
    enum class TranscriptionMode { streaming, batch };

    /// The service's error body, read only for its code.
    struct ServerError {
        struct Body {
            QString code;

            static constexpr auto jsonFields() { return std::tuple{json::Field{"code", &Body::code}}; }
        };
        Body error;

        static constexpr auto jsonFields() { return std::tuple{json::Field{"error", &ServerError::error}}; }
    };

    /// The longest that one request may take, however steadily its answer comes.
    static constexpr Duration resourceTimeout = 90s;

    explicit APIClient(QString sessionToken, ServiceSession& session = ServiceSession::shared());

    // Dictation.
    /// Uploads a finished recording, for when the web socket is not to be had.
    Task<TranscribeResponse> transcribe(
        QByteArray audioData, Languages languages, Language mainLanguage, qint64 recordingDurationMs) const;
    Task<FormatResponse> format(QString text, bool translate, Language targetLanguage, QString tone,
        QStringList dictionary, Languages languages) const;
    Task<TonesResponse> fetchTones() const;
    Task<DeepgramTokenResponse> fetchDeepgramToken() const;
    /// Reports how a transcription went. It never fails: whatever comes back is dropped.
    Task<> logTranscription(QString provider, qint64 audioDurationMs, qint64 latencyMs, TranscriptionMode mode,
        std::optional<QString> requestId) const;

    // Sync.
    Task<SyncResponse> pushDictionaryEvents(std::vector<DictEventPayload> events) const;
    Task<DictPullResponse> pullDictionaryEvents(std::optional<qint64> lastEventID) const;
    Task<SyncResponse> pushSnippetEvents(std::vector<SnippetEventPayload> events) const;
    Task<SnippetPullResponse> pullSnippetEvents(std::optional<qint64> lastEventID) const;

    // Statistics.
    Task<> pushSessionStats(std::vector<SessionStatPayload> sessions) const;
    Task<StatsResponse> fetchStats(QString period) const;
    Task<HeatmapResponse> fetchHeatmap(int months) const;
    Task<UsageResponse> fetchUsage(QString period) const;

    // Account.
    Task<MeResponse> updateProfile(QString firstName, QString lastName) const;
    Task<> deleteAccount() const;
    Task<DevicesResponse> fetchDevices() const;
    Task<> removeDevice(qint64 deviceID) const;

private:
    /// The request of every endpoint: the origin and path, the bearer token. Throws `notAuthenticated` without one.
    HttpRequest request(QByteArray method, const QString& path, const QUrlQuery& query = {}) const;
    HttpRequest get(const QString& path, const QUrlQuery& query = {}) const { return request("GET", path, query); }
    HttpRequest post(const QString& path, const QJsonValue& body) const;
    HttpRequest patch(const QString& path, const QJsonValue& body) const;
    HttpRequest remove(const QString& path) const { return request("DELETE", path); }
    Task<Answer> send(HttpRequest request) const;

    QString m_sessionToken;
    ServiceSession* m_session;
};

constexpr auto rawValues(APIClient::TranscriptionMode)
{
    return std::to_array<RawValue<APIClient::TranscriptionMode>>({
        {APIClient::TranscriptionMode::streaming, "streaming"},
        {APIClient::TranscriptionMode::batch, "batch"},
    });
}

/// The query that asks for the events after a cursor; empty without one.
QUrlQuery sinceQuery(std::optional<qint64> lastEventID);

} // namespace vocto
