#include "VoctoKit/dictation/ServerCleanupBackend.h"

#include "VoctoKit/account/AuthManager.h"
#include "VoctoKit/data/SettingsManager.h"
#include "VoctoKit/service/APIClient.h"
#include "VoctoKit/service/VoctoError.h"

namespace vocto {

ServerCleanupBackend::ServerCleanupBackend(AuthManager& authManager, SettingsManager& settings, ServiceSession& session)
    : m_authManager(authManager)
    , m_settings(settings)
    , m_session(session)
{
}

Task<QString> ServerCleanupBackend::cleanup(QString text, std::optional<CleanupContext> context)
{
    const auto token = m_authManager.sessionToken().value_or("");
    if (token.isEmpty())
        throw VoctoError::notAuthenticated();
    const auto answer = co_await APIClient(token, m_session)
                            .format(text, m_settings.translateMode(), m_settings.targetLanguage(), m_settings.tone(),
                                context ? context->dictionaryHints : QStringList(), m_settings.selectedLanguages());
    co_return answer.text;
}

} // namespace vocto
