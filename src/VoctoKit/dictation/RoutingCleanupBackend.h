#pragma once

#include "VoctoKit/dictation/CleanupBackend.h"

#include <memory>

namespace vocto {

/// Sends each cleanup to the on-device model or to the service, by translation, tone and what this machine can do
/// at that moment. It tries nothing twice: the chosen backend's failure is the request's.
class RoutingCleanupBackend final : public CleanupBackend {
public:
    /// Asked afresh for every request.
    using Capability = std::function<std::unique_ptr<RoutingCleanupCapabilityProvider>()>;

    RoutingCleanupBackend(
        std::shared_ptr<CleanupBackend> local, std::shared_ptr<CleanupBackend> server, Capability capability);

    /// The only tones that may ever run on this machine.
    static const std::set<QString>& locallySupportedTones();

    Task<QString> cleanup(QString text, std::optional<CleanupContext> context) override;
    Task<CleanedText> cleanupWithLatency(QString text, std::optional<CleanupContext> context) override;

    CleanupBackend& chooseBackend(const std::optional<CleanupContext>& context) const;

private:
    const std::shared_ptr<CleanupBackend> m_local;
    const std::shared_ptr<CleanupBackend> m_server;
    const Capability m_capability;
};

} // namespace vocto
