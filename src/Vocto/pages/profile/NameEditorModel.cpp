#include "Vocto/pages/profile/NameEditorModel.h"

#include "VoctoKit/base/Log.h"
#include "VoctoKit/base/Text.h"
#include "VoctoKit/service/APIClient.h"

namespace vocto {

namespace {
const Logger logger("pages");
}

NameEditorModel::NameEditorModel(AuthManager& auth, ServiceSession& network)
    : m_auth(auth)
    , m_network(network)
{
}

void NameEditorModel::setFirstName(const QString& name)
{
    if (name == m_firstName)
        return;
    m_firstName = name;
    Q_EMIT firstNameChanged();
}

void NameEditorModel::setLastName(const QString& name)
{
    if (name == m_lastName)
        return;
    m_lastName = name;
    Q_EMIT lastNameChanged();
}

void NameEditorModel::begin()
{
    setFirstName(m_auth.firstName().value_or(QString()));
    setLastName(m_auth.lastName().value_or(QString()));
    setFailure({});
}

void NameEditorModel::save()
{
    if (!m_isSaving)
        detach(saveName());
}

Task<> NameEditorModel::saveName()
{
    setSaving(true);
    const auto token = m_auth.sessionToken();
    if (!token) {
        setSaving(false);
        co_return;
    }
    // Spaces and tabs around a name go; a line break is the user's own.
    const auto first = text::trimmedSpaces(m_firstName);
    const auto last = text::trimmedSpaces(m_lastName);
    try {
        // Cancelled, which passes the handlers below, when the editor is gone before the answer comes.
        const auto answer = co_await m_lifetime.guard(APIClient(*token, m_network).updateProfile(first, last));
        // The names of an account that signed out meanwhile are nobody's business any more.
        if (m_auth.sessionToken() == token) {
            m_auth.updateName(answer.firstName, answer.lastName);
            setFailure({});
            setSaving(false);
            Q_EMIT saved();
            co_return;
        }
    } catch (const std::exception& error) {
        // Not the end of the session, even when the service refused the token: the editor only says so.
        logger.error("The name could not be saved: {}", error);
        setFailure(tr("The name could not be saved: %1").arg(messageOf(error)));
    }
    setSaving(false);
}

void NameEditorModel::setSaving(bool saving)
{
    if (saving == m_isSaving)
        return;
    m_isSaving = saving;
    Q_EMIT isSavingChanged();
}

void NameEditorModel::setFailure(QString failure)
{
    if (failure == m_failure)
        return;
    m_failure = std::move(failure);
    Q_EMIT failureChanged();
}

} // namespace vocto
