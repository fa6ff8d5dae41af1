#pragma once

#include "VoctoKit/base/Async.h"
#include "VoctoKit/base/Clock.h"

#include <QByteArray>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace vocto {

class VoctoWebSocket;

/// One dictation's audio on its way to the service while the user speaks. The recorder hands chunks over on its own
/// thread; they are sent from the main thread one after the other, in order, and none is dropped until the session
/// is abandoned. Main thread only, but for the chunk handler.
class StreamingSession : public std::enable_shared_from_this<StreamingSession> {
public:
    /// How the audio fared by the end of the recording.
    enum class Delivery {
        complete,
        /// A chunk could not be sent: the service has part of the audio.
        chunkLost,
        /// The queue did not drain in time.
        late,
        /// The socket connected anew meanwhile, so the service's session is gone.
        reconnected,
    };

    StreamingSession(VoctoWebSocket& socket, QString id, Clock& clock);
    ~StreamingSession();

    const QString& id() const { return m_id; }
    VoctoWebSocket& socket() const { return m_socket; }
    /// Since the session was opened.
    Duration age() const { return m_clock.monotonic() - m_startTime; }
    int chunksSent() const { return m_chunksSent; }
    qint64 bytesSent() const { return m_bytesSent; }

    /// For the recorder: any thread may call it. Chunks wait until the service has accepted the session.
    std::function<void(QByteArray chunk)> chunkHandler();
    /// The service accepted the session: chunks go out from now on.
    void begin();
    bool isStreaming() const { return m_isStreaming; }

    /// After the recorder has handed over its last chunk: sends what is queued and tells how it went, waiting at
    /// most `limit` for the sends.
    Task<Delivery> finish(Duration limit);
    /// Drops the chunks not yet sent and waits at most `limit` for a send in flight.
    Task<> abandon(Duration limit);

private:
    struct Inbox {
        std::mutex mutex;
        std::deque<QByteArray> chunks;
        bool isOpen = true;
    };

    std::optional<QByteArray> take();
    void schedulePump();
    Task<> pump();
    /// Until the queue is empty and no send is in flight, or the limit.
    Task<bool> waitUntilIdle(Duration limit);
    void notifyIdle();

    VoctoWebSocket& m_socket;
    QString m_id;
    Clock& m_clock;
    Duration m_startTime;
    std::shared_ptr<Inbox> m_inbox = std::make_shared<Inbox>();
    bool m_isStreaming = false;
    bool m_isPumping = false;
    bool m_hasLostChunk = false;
    quint64 m_connection = 0;
    int m_chunksSent = 0;
    qint64 m_bytesSent = 0;
    std::vector<Promise<>> m_idleWaiters;
};

} // namespace vocto
