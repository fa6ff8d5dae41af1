#pragma once

#include <QString>

#include <pulse/pulseaudio.h>

#include <chrono>
#include <functional>
#include <optional>

namespace vocto {

/// What a sound-server error code means to the user, and what to do about it.
QString soundServerFailure(int error);

/// One connection to the sound server, with its own thread. Its callbacks run on that thread with the loop locked;
/// everybody else takes a `Lock` before touching the context or a stream.
class PulseConnection {
public:
    /// Connects, or throws a `VoctoError` that says why not.
    PulseConnection();
    ~PulseConnection();
    PulseConnection(const PulseConnection&) = delete;
    PulseConnection& operator=(const PulseConnection&) = delete;

    class Lock {
    public:
        explicit Lock(const PulseConnection& connection);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        pa_threaded_mainloop* m_loop;
    };

    pa_context* context() const { return m_context; }
    /// With the lock held.
    bool isReady() const;
    /// The server's latest failure, for a message.
    QString lastError() const;

    /// With the lock held: sleeps until `done` holds, or the time is up. Callbacks `wake` it.
    bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit);
    /// With the lock held: waits for the operation and drops it. False when it did not end in time.
    bool complete(pa_operation* operation);
    /// From a callback: lets the waiters look again.
    void wake() const;
    /// With the lock held: `lost` runs on the server's thread once the connection has failed, as it does when the
    /// server goes away. A connection never comes back; a new one reaches the server that took its place.
    void setOnLost(std::function<void()> lost) { m_lost = std::move(lost); }

private:
    static void changed(pa_context* context, void* connection);
    void release();

    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    std::function<void()> m_lost;
};

} // namespace vocto
