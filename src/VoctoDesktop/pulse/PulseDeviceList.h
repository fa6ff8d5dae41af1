#pragma once

#include "VoctoDesktop/pulse/PulseConnection.h"
#include "VoctoKit/audio/InputDeviceList.h"
#include "VoctoKit/base/Clock.h"
#include "VoctoKit/base/SerialWorker.h"

#include <memory>
#include <vector>

namespace vocto {

/// The sound server's microphones, kept current as devices come and go. Without a sound server it has failed, and
/// it tries to reach one now and then: a server that restarts, or starts after Vocto, is listed once it is there.
class PulseDeviceList final : public InputDeviceList {
    Q_OBJECT

public:
    static constexpr Duration retryInterval{2000};

    explicit PulseDeviceList(Clock& clock);
    ~PulseDeviceList() override;

    State state() const override { return m_state; }
    /// In the server's order; the monitors of outputs are no microphones and are left out.
    const std::vector<InputDevice>& devices() const override { return m_devices; }
    QString failure() const override { return m_failure; }

private:
    static void sourceChanged(pa_context*, pa_subscription_event_type_t event, std::uint32_t, void* self);
    static void listed(pa_context*, const pa_source_info* info, int end, void* self);
    /// On the server's thread.
    void refresh();
    void fail(const QString& reason);
    void attach(std::unique_ptr<PulseConnection> connection);
    void release();
    /// On the main thread, once the connection has failed.
    void lost(const QString& reason);
    void retryLater();
    Task<> reconnect();

    Clock& m_clock;
    Timer m_retry;
    Lifetime m_lifetime;
    State m_state = State::loading;
    std::vector<InputDevice> m_devices;
    QString m_failure;
    std::unique_ptr<PulseConnection> m_connection;
    /// The server's thread's own.
    std::vector<InputDevice> m_listing;
    pa_operation* m_pending = nullptr;
    /// Connecting waits for the server, which may hang.
    SerialWorker m_worker;
};

} // namespace vocto
