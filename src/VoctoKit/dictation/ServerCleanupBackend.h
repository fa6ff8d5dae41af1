#pragma once

#include "VoctoKit/dictation/CleanupBackend.h"

namespace vocto {

class AuthManager;
class ServiceSession;
class SettingsManager;

/// Cleanup by the service's format endpoint. Tone, translation and languages come from the settings of the moment;
/// of the context only the vocabulary is sent.
class ServerCleanupBackend final : public CleanupBackend {
public:
    ServerCleanupBackend(AuthManager& authManager, SettingsManager& settings, ServiceSession& session);

    Task<QString> cleanup(QString text, std::optional<CleanupContext> context) override;

private:
    AuthManager& m_authManager;
    SettingsManager& m_settings;
    ServiceSession& m_session;
};

} // namespace vocto
