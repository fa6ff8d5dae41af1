#include "VoctoKit/dictation/RoutingCleanupBackend.h"

namespace vocto {

RoutingCleanupBackend::RoutingCleanupBackend(
    std::shared_ptr<CleanupBackend> local, std::shared_ptr<CleanupBackend> server, Capability capability)
    : m_local(std::move(local))
    , m_server(std::move(server))
    , m_capability(std::move(capability))
{
}

const std::set<QString>& RoutingCleanupBackend::locallySupportedTones()
{
    static const std::set<QString> tones{"none", "casual", "formal"};
    return tones;
}

Task<QString> RoutingCleanupBackend::cleanup(QString text, std::optional<CleanupContext> context)
{
    auto cleaned = co_await cleanupWithLatency(std::move(text), std::move(context));
    co_return std::move(cleaned.text);
}

Task<CleanedText> RoutingCleanupBackend::cleanupWithLatency(QString text, std::optional<CleanupContext> context)
{
    auto& backend = chooseBackend(context);
    co_return co_await backend.cleanupWithLatency(std::move(text), std::move(context));
}

CleanupBackend& RoutingCleanupBackend::chooseBackend(const std::optional<CleanupContext>& context) const
{
    const auto capability = m_capability();
    if (capability->translateMode())
        return *m_server;
    const auto tone = context ? context->tone.value_or("none") : QString("none");
    if (tone == "none")
        return *m_local;
    if (!locallySupportedTones().contains(tone))
        return *m_server;
    if (capability->supportsTones() && capability->availableLocalTonePrompts().contains(tone))
        return *m_local;
    return *m_server;
}

} // namespace vocto
