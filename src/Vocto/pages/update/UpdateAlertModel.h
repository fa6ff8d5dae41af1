#pragma once

#include "VoctoKit/update/UpdateChecker.h"

#include <QObject>
#include <QtQmlIntegration>

#include <functional>

namespace vocto {

/// The alert that the service's announcement of a newer version raises in the main window, once per version.
class UpdateAlertModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main window makes the alert's model.")

    Q_PROPERTY(bool isShown READ isShown NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)

public:
    /// `checkNow` asks the updater to look for the new version at the user's word.
    UpdateAlertModel(UpdateChecker& checker, QString runningVersion, std::function<void()> checkNow);

    bool isShown() const { return m_checker.shouldAlert(); }
    QString message() const;

    /// Either way the alert is not shown again for this version.
    Q_INVOKABLE void updateNow();
    Q_INVOKABLE void later() { m_checker.acknowledge(); }

Q_SIGNALS:
    void changed();

private:
    UpdateChecker& m_checker;
    QString m_runningVersion;
    std::function<void()> m_checkNow;
};

} // namespace vocto
