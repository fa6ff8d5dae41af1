#include "VoctoDesktop/pulse/PulseSoundServer.h"

#include "VoctoDesktop/pulse/PulseCaptureStream.h"
#include "VoctoDesktop/pulse/PulseFallbackCapture.h"
#include "VoctoKit/base/Log.h"
#include "VoctoKit/service/VoctoError.h"

namespace vocto {

namespace {

const Logger logger{"audio"};

constexpr auto defaultSinkName = "@DEFAULT_SINK@";

template <typename Result>
struct Lookup {
    PulseConnection* connection;
    std::optional<Result> result;
};

} // namespace

Task<std::unique_ptr<CaptureStream>> PulseSoundServer::startCapture(
    std::optional<QString> deviceID, CaptureHandlers handlers)
{
    co_return co_await m_worker.run(
        [this, deviceID, handlers = std::move(handlers)]() -> std::unique_ptr<CaptureStream> {
            return std::make_unique<PulseCaptureStream>(connection(), deviceID, handlers);
        });
}

Task<std::unique_ptr<CaptureStream>> PulseSoundServer::startFallbackCapture(CaptureHandlers handlers)
{
    co_return co_await m_worker.run([handlers = std::move(handlers)]() -> std::unique_ptr<CaptureStream> {
        return std::make_unique<PulseFallbackCapture>(handlers);
    });
}

std::optional<float> PulseSoundServer::outputVolume()
{
    try {
        const auto server = connection();
        const PulseConnection::Lock lock(*server);
        const auto sink = defaultSink(*server);
        if (!sink)
            return std::nullopt;
        return float(pa_cvolume_max(&sink->volume)) / float(PA_VOLUME_NORM);
    } catch (const std::exception& error) {
        logger.warning("The output volume is not to be had: {}", error);
        return std::nullopt;
    }
}

bool PulseSoundServer::setOutputVolume(float volume)
{
    try {
        const auto server = connection();
        const PulseConnection::Lock lock(*server);
        auto sink = defaultSink(*server);
        if (!sink)
            return false;
        // Scaling keeps the balance between the channels.
        pa_cvolume_scale(&sink->volume, pa_volume_t(std::lround(double(volume) * PA_VOLUME_NORM)));
        Lookup<bool> outcome{server.get(), std::nullopt};
        const auto done = [](pa_context*, int success, void* data) {
            auto* lookup = static_cast<Lookup<bool>*>(data);
            lookup->result = success != 0;
            lookup->connection->wake();
        };
        server->complete(pa_context_set_sink_volume_by_name(
            server->context(), sink->name.toUtf8().constData(), &sink->volume, done, &outcome));
        return outcome.result.value_or(false);
    } catch (const std::exception& error) {
        logger.warning("The output volume cannot be set: {}", error);
        return false;
    }
}

std::shared_ptr<PulseConnection> PulseSoundServer::connection()
{
    const std::scoped_lock lock(m_mutex);
    if (m_connection) {
        const PulseConnection::Lock serverLock(*m_connection);
        if (m_connection->isReady())
            return m_connection;
    }
    // Streams of a connection that failed keep it until they end.
    m_connection = std::make_shared<PulseConnection>();
    return m_connection;
}

std::optional<PulseSoundServer::Sink> PulseSoundServer::defaultSink(PulseConnection& connection)
{
    Lookup<Sink> lookup{&connection, std::nullopt};
    const auto found = [](pa_context*, const pa_sink_info* info, int end, void* data) {
        auto* lookup = static_cast<Lookup<Sink>*>(data);
        if (!end && info)
            lookup->result = Sink{info->name, info->volume};
        lookup->connection->wake();
    };
    connection.complete(pa_context_get_sink_info_by_name(connection.context(), defaultSinkName, found, &lookup));
    return lookup.result;
}

} // namespace vocto
