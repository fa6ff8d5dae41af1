#include "VoctoKit/dictation/StreamingSession.h"

#include "VoctoKit/base/Log.h"
#include "VoctoKit/service/VoctoWebSocket.h"

namespace vocto {

namespace {

const Logger logger{"engine"};

bool logsEveryChunk()
{
    return qEnvironmentVariable("VOCTO_STREAM_DEBUG") == "1";
}

} // namespace

StreamingSession::StreamingSession(VoctoWebSocket& socket, QString id, Clock& clock)
    : m_socket(socket)
    , m_id(std::move(id))
    , m_clock(clock)
    , m_startTime(clock.monotonic())
    , m_connection(socket.connectionGeneration())
{
}

StreamingSession::~StreamingSession()
{
    const std::scoped_lock lock(m_inbox->mutex);
    m_inbox->isOpen = false;
    m_inbox->chunks.clear();
}

std::function<void(QByteArray chunk)> StreamingSession::chunkHandler()
{
    return [inbox = m_inbox, session = weak_from_this()](QByteArray chunk) {
        {
            const std::scoped_lock lock(inbox->mutex);
            if (!inbox->isOpen)
                return;
            inbox->chunks.push_back(std::move(chunk));
        }
        post([session] {
            if (const auto live = session.lock())
                live->schedulePump();
        });
    };
}

void StreamingSession::begin()
{
    m_isStreaming = true;
    schedulePump();
}

std::optional<QByteArray> StreamingSession::take()
{
    const std::scoped_lock lock(m_inbox->mutex);
    if (m_inbox->chunks.empty())
        return std::nullopt;
    auto chunk = std::move(m_inbox->chunks.front());
    m_inbox->chunks.pop_front();
    return chunk;
}

void StreamingSession::schedulePump()
{
    if (m_isStreaming && !m_isPumping)
        detach(pump());
}

Task<> StreamingSession::pump()
{
    const auto keepAlive = shared_from_this();
    m_isPumping = true;
    const auto logEach = logsEveryChunk();
    while (m_isStreaming) {
        auto chunk = take();
        if (!chunk)
            break;
        const auto number = ++m_chunksSent;
        m_bytesSent += chunk->size();
        if (logEach)
            logger.debug("[Streaming] chunk #{} bytes={}", number, chunk->size());
        // Only on request: a line every few chunks fills the terminal that started the program.
        if (logEach && number % 8 == 0)
            logger.info("[Streaming] chunks_total={} bytes_total={}", number, m_bytesSent);
        try {
            co_await m_socket.sendAudioChunk(std::move(*chunk));
        } catch (const std::exception& error) {
            logger.error("[Streaming] chunk #{} send failed: {}", number, error);
            m_hasLostChunk = true;
        }
    }
    m_isPumping = false;
    notifyIdle();
}

void StreamingSession::notifyIdle()
{
    for (const auto& waiter : std::exchange(m_idleWaiters, {}))
        waiter.resolve();
}

Task<bool> StreamingSession::waitUntilIdle(Duration limit)
{
    const auto isIdle = [this] {
        const std::scoped_lock lock(m_inbox->mutex);
        return !m_isPumping && (m_inbox->chunks.empty() || !m_isStreaming);
    };
    if (isIdle())
        co_return true;
    const Promise<bool> outcome;
    const Promise<> idle;
    m_idleWaiters.push_back(idle);
    detach([](Promise<> idle, Promise<bool> outcome) -> Task<> {
        co_await idle.task();
        outcome.resolve(true);
    }(idle, outcome));
    const auto timer = m_clock.after(limit, [outcome] { outcome.resolve(false); });
    co_return co_await outcome.task();
}

Task<StreamingSession::Delivery> StreamingSession::finish(Duration limit)
{
    const auto keepAlive = shared_from_this();
    {
        const std::scoped_lock lock(m_inbox->mutex);
        m_inbox->isOpen = false;
    }
    schedulePump();
    if (!co_await waitUntilIdle(limit))
        co_return Delivery::late;
    if (m_hasLostChunk)
        co_return Delivery::chunkLost;
    if (m_socket.connectionGeneration() != m_connection)
        co_return Delivery::reconnected;
    co_return Delivery::complete;
}

Task<> StreamingSession::abandon(Duration limit)
{
    const auto keepAlive = shared_from_this();
    m_isStreaming = false;
    {
        const std::scoped_lock lock(m_inbox->mutex);
        m_inbox->isOpen = false;
        m_inbox->chunks.clear();
    }
    co_await waitUntilIdle(limit);
}

} // namespace vocto
