#pragma once

#include "VoctoKit/account/AuthManager.h"
#include "VoctoKit/service/ServiceSession.h"

#include <QObject>
#include <QtQmlIntegration>

namespace vocto {

/// The first and last name as the user edits them, and their save at the service. The names kept afterwards are the
/// ones the service answers with. A failed save keeps the typed text and says why.
class NameEditorModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The page that edits the name makes its editor.")

    Q_PROPERTY(QString firstName READ firstName WRITE setFirstName NOTIFY firstNameChanged)
    Q_PROPERTY(QString lastName READ lastName WRITE setLastName NOTIFY lastNameChanged)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY isSavingChanged)
    /// Why the last save failed; empty when it did not.
    Q_PROPERTY(QString failure READ failure NOTIFY failureChanged)

public:
    NameEditorModel(AuthManager& auth, ServiceSession& network);

    const QString& firstName() const { return m_firstName; }
    const QString& lastName() const { return m_lastName; }
    bool isSaving() const { return m_isSaving; }
    const QString& failure() const { return m_failure; }
    void setFirstName(const QString& name);
    void setLastName(const QString& name);

    /// Starts from the names that the account has now.
    Q_INVOKABLE void begin();
    /// Starts the save; `saved` follows when the service took the names. A second one waits for the first to end.
    Q_INVOKABLE void save();
    Task<> saveName();

Q_SIGNALS:
    void firstNameChanged();
    void lastNameChanged();
    void isSavingChanged();
    void failureChanged();
    void saved();

private:
    void setSaving(bool saving);
    void setFailure(QString failure);

    AuthManager& m_auth;
    ServiceSession& m_network;
    QString m_firstName;
    QString m_lastName;
    bool m_isSaving = false;
    QString m_failure;
    Lifetime m_lifetime;
};

} // namespace vocto
