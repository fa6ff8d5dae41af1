#pragma once

#include "Vocto/pages/SidebarItem.h"

#include "VoctoKit/account/AuthManager.h"

#include <QObject>
#include <QtQmlIntegration>

namespace vocto {

/// The sidebar's rows and its account footer.
class SidebarModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the main window.")

    Q_PROPERTY(QString footerTitle READ footerTitle NOTIFY accountChanged)
    /// The name's first character, upper-cased; empty when the avatar shows the person symbol.
    Q_PROPERTY(QString avatarInitial READ avatarInitial NOTIFY accountChanged)

public:
    explicit SidebarModel(AuthManager& auth);

    QString footerTitle() const;
    QString avatarInitial() const;

Q_SIGNALS:
    void accountChanged();

private:
    AuthManager& m_auth;
};

} // namespace vocto
