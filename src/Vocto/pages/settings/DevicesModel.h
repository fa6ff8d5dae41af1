#pragma once

#include "VoctoKit/service/ProfileRecords.h"

#include <QAbstractListModel>
#include <QtQmlIntegration>

namespace vocto {

/// The devices signed in to the account, in the service's order.
class DevicesModel final : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The account tab makes its list of devices.")

    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { platformRole = Qt::UserRole + 1, deviceIDRole, lastSeenRole, isCurrentRole };

    explicit DevicesModel(QObject* parent)
        : QAbstractListModel(parent)
    {
    }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return rowCount(); }
    const std::vector<DeviceInfo>& devices() const { return m_devices; }
    const DeviceInfo* at(int row) const;
    /// The listed device with that identifier, if it is still listed.
    const DeviceInfo* find(const QString& deviceID) const;
    void setDevices(std::vector<DeviceInfo> devices);
    /// Every entry with that id goes; the others keep their order.
    void remove(qint64 id);

Q_SIGNALS:
    void countChanged();

private:
    std::vector<DeviceInfo> m_devices;
};

} // namespace vocto
