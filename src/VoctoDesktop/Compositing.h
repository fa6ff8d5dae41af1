#pragma once

namespace vocto {

/// Whether the desktop blends windows, so that a window's transparent pixels show what lies behind it.
class Compositing {
public:
    virtual ~Compositing() = default;

    virtual bool isActive() const = 0;
};

} // namespace vocto
