#pragma once

#include <QString>

namespace vocto {

/// A microphone that the user can choose.
struct InputDevice {
    /// What the recorder is given to capture this device.
    QString uniqueID;
    QString name;

    bool operator==(const InputDevice&) const = default;
};

} // namespace vocto
