#pragma once

#include <QObject>

#include <utility>

namespace vocto {

/// Sets an observed field and tells its observers, unless it already held that value: an equal assignment is silent.
template <typename Owner, typename T>
void assign(Owner* owner, T& field, T value, void (Owner::*changed)())
{
    if (field == value)
        return;
    field = std::move(value);
    Q_EMIT(owner->*changed)();
}

} // namespace vocto
