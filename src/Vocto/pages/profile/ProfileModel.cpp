#include "Vocto/pages/profile/ProfileModel.h"

#include "VoctoKit/base/Text.h"

namespace vocto {

ProfileModel::ProfileModel(AuthManager& auth, ServiceSession& network, AppNavigation& navigation)
    : m_auth(auth)
    , m_navigation(navigation)
    , m_editor(auth, network)
{
    for (const auto signal : {&AuthManager::firstNameChanged, &AuthManager::lastNameChanged,
             &AuthManager::userEmailChanged, &AuthManager::authProviderChanged})
        connect(&m_auth, signal, this, &ProfileModel::accountChanged);
    connect(&m_editor, &NameEditorModel::saved, this, [this] { setEditingName(false); });
}

QString ProfileModel::title() const
{
    return m_auth.displayName().value_or(m_auth.userEmail().value_or(QString()));
}

QString ProfileModel::initial() const
{
    // One whole character, which in capitals may be more than one letter (ß gives SS).
    const auto name = m_auth.displayName();
    return name ? text::uppercased(text::prefix(*name, 1)) : QString();
}

QString ProfileModel::emailLine() const
{
    return m_auth.displayName() ? m_auth.userEmail().value_or(QString()) : QString();
}

QString ProfileModel::providerLine() const
{
    const auto& provider = m_auth.authProvider();
    if (!provider)
        return {};
    return *provider == "google" ? tr("via Google") : tr("via Apple");
}

void ProfileModel::beginEditingName()
{
    m_editor.begin();
    setEditingName(true);
}

void ProfileModel::signOut()
{
    detach(m_auth.signOut());
}

void ProfileModel::setEditingName(bool editing)
{
    if (editing == m_isEditingName)
        return;
    m_isEditingName = editing;
    Q_EMIT isEditingNameChanged();
}

} // namespace vocto
