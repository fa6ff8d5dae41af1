#pragma once

#include "VoctoKit/update/SoftwareUpdater.h"

#include <QObject>
#include <QtQmlIntegration>

namespace vocto {

/// What a check of the version feed found, for the window that says so.
class UpdateCheckModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The updater makes the check's model.")

    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString message READ message CONSTANT)
    /// Whether there is a page to get the new version from.
    Q_PROPERTY(bool offersDownload READ offersDownload CONSTANT)

public:
    UpdateCheckModel(SoftwareUpdater::Check check, QString runningVersion);

    QString title() const;
    QString message() const;
    bool offersDownload() const { return m_check.outcome == SoftwareUpdater::Outcome::updateAvailable; }

    /// Opens the new version's page in the browser.
    Q_INVOKABLE void download();

Q_SIGNALS:
    void downloadRequested(const QUrl& page);

private:
    SoftwareUpdater::Check m_check;
    QString m_runningVersion;
};

} // namespace vocto
