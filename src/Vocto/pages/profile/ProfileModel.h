#pragma once

#include "Vocto/pages/profile/NameEditorModel.h"
#include "Vocto/shell/AppNavigation.h"

#include <QObject>
#include <QtQmlIntegration>

namespace vocto {

/// The profile page: who is signed in, the name edited in place, the way to the settings and the sign-out. It shows
/// the account as the account manager holds it, and follows every change of it.
class ProfileModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main window makes the profile page's model.")

    /// The name, else the e-mail address, else nothing.
    Q_PROPERTY(QString title READ title NOTIFY accountChanged)
    /// The avatar's letter: the name's first character in capitals; empty without a name.
    Q_PROPERTY(QString initial READ initial NOTIFY accountChanged)
    /// The e-mail address under the name; empty when the title shows it already, or there is none.
    Q_PROPERTY(QString emailLine READ emailLine NOTIFY accountChanged)
    /// How the user signed in; empty when that is not known.
    Q_PROPERTY(QString providerLine READ providerLine NOTIFY accountChanged)
    Q_PROPERTY(bool isEditingName READ isEditingName NOTIFY isEditingNameChanged)
    Q_PROPERTY(vocto::NameEditorModel* editor READ editor CONSTANT)

public:
    ProfileModel(AuthManager& auth, ServiceSession& network, AppNavigation& navigation);

    QString title() const;
    QString initial() const;
    QString emailLine() const;
    QString providerLine() const;
    bool isEditingName() const { return m_isEditingName; }
    NameEditorModel* editor() { return &m_editor; }

    /// The page is shown: it starts with the name, not the editor.
    Q_INVOKABLE void reset() { setEditingName(false); }
    Q_INVOKABLE void beginEditingName();
    /// Closes the editor. A save under way still ends, and stores the names when it succeeds.
    Q_INVOKABLE void cancelEditingName() { setEditingName(false); }
    Q_INVOKABLE void openSettings() { m_navigation.requestSettings(); }
    Q_INVOKABLE void signOut();

Q_SIGNALS:
    void accountChanged();
    void isEditingNameChanged();

private:
    void setEditingName(bool editing);

    AuthManager& m_auth;
    AppNavigation& m_navigation;
    NameEditorModel m_editor;
    bool m_isEditingName = false;
};

} // namespace vocto
