#pragma once

#include "VoctoKit/dictation/CleanupBackend.h"

#include <QString>

#include <set>

namespace vocto {

/// What the on-device cleanup can do at the moment of one request, for the routing between it and the service.
class ToneRoutingCapability final : public RoutingCleanupCapabilityProvider {
public:
    ToneRoutingCapability(bool tones, bool translate, std::set<QString> tonePrompts)
        : m_supportsTones(tones)
        , m_translateMode(translate)
        , m_availableLocalTonePrompts(std::move(tonePrompts))
    {
    }

    bool supportsTones() const override { return m_supportsTones; }
    bool translateMode() const override { return m_translateMode; }
    std::set<QString> availableLocalTonePrompts() const override { return m_availableLocalTonePrompts; }

private:
    bool m_supportsTones;
    bool m_translateMode;
    std::set<QString> m_availableLocalTonePrompts;
};

} // namespace vocto
