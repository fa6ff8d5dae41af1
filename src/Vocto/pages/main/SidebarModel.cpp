#include "Vocto/pages/main/SidebarModel.h"

#include "VoctoKit/base/Text.h"

namespace vocto {

SidebarModel::SidebarModel(AuthManager& auth)
    : m_auth(auth)
{
    for (const auto signal : {&AuthManager::sessionTokenChanged, &AuthManager::expiresAtChanged,
             &AuthManager::userEmailChanged, &AuthManager::firstNameChanged, &AuthManager::lastNameChanged})
        connect(&m_auth, signal, this, &SidebarModel::accountChanged);
}

QString SidebarModel::footerTitle() const
{
    if (!m_auth.isAuthenticated())
        return tr("Sign in");
    if (const auto name = m_auth.displayName())
        return *name;
    return m_auth.userEmail().value_or(tr("Profile"));
}

QString SidebarModel::avatarInitial() const
{
    const auto name = m_auth.displayName();
    if (!m_auth.isAuthenticated() || !name || name->isEmpty())
        return {};
    return text::uppercased(text::prefix(*name, 1));
}

} // namespace vocto
