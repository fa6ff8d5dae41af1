#pragma once

#include "VoctoKit/audio/InputDevice.h"

#include <QObject>

#include <vector>

namespace vocto {

/// The microphones that the desktop offers, kept current as they come and go.
class InputDeviceList : public QObject {
    Q_OBJECT

public:
    /// Until the first answer the list is being read; a list that could not be read is no empty list.
    enum class State { loading, listed, failed };

    virtual State state() const = 0;
    virtual const std::vector<InputDevice>& devices() const = 0;
    /// Why the list could not be read; empty unless it failed.
    virtual QString failure() const = 0;

Q_SIGNALS:
    void changed();

protected:
    using QObject::QObject;
};

} // namespace vocto
