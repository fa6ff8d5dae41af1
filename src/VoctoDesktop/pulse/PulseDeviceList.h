#pragma once

#include "VoctoDesktop/pulse/PulseConnection.h"
#include "VoctoKit/audio/InputDevice.h"

#include <QObject>

#include <memory>
#include <vector>

namespace vocto {

/// The sound server's microphones, kept current as devices come and go. Without a sound server it stays empty.
class PulseDeviceList final : public QObject {
    Q_OBJECT

public:
    PulseDeviceList();
    ~PulseDeviceList() override;

    /// In the server's order; the monitors of outputs are no microphones and are left out.
    const std::vector<InputDevice>& devices() const { return m_devices; }

Q_SIGNALS:
    void devicesChanged();

private:
    static void changed(pa_context*, pa_subscription_event_type_t event, std::uint32_t, void* self);
    static void listed(pa_context*, const pa_source_info* info, int end, void* self);
    /// On the server's thread.
    void refresh();

    std::vector<InputDevice> m_devices;
    std::unique_ptr<PulseConnection> m_connection;
    /// The server's thread's own.
    std::vector<InputDevice> m_listing;
    pa_operation* m_pending = nullptr;
};

} // namespace vocto
