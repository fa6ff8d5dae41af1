#include "Vocto/pages/settings/DevicesModel.h"

#include <QLocale>

#include <algorithm>

namespace vocto {

int DevicesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_devices.size());
}

QVariant DevicesModel::data(const QModelIndex& index, int role) const
{
    const auto* device = at(index.row());
    if (!device || index.parent().isValid())
        return {};
    switch (role) {
    case platformRole:
        return device->platform;
    case deviceIDRole:
        return device->deviceID;
    case lastSeenRole:
        return QLocale().toString(device->lastSeenAt.value.toLocalTime(), QLocale::ShortFormat);
    case isCurrentRole:
        return device->isCurrent;
    default:
        return {};
    }
}

QHash<int, QByteArray> DevicesModel::roleNames() const
{
    return {{platformRole, "platform"}, {deviceIDRole, "deviceID"}, {lastSeenRole, "lastSeen"},
        {isCurrentRole, "isCurrent"}};
}

const DeviceInfo* DevicesModel::at(int row) const
{
    if (row < 0 || row >= rowCount())
        return nullptr;
    return &m_devices[static_cast<std::size_t>(row)];
}

const DeviceInfo* DevicesModel::find(const QString& deviceID) const
{
    const auto found = std::ranges::find(m_devices, deviceID, &DeviceInfo::deviceID);
    return found == m_devices.end() ? nullptr : &*found;
}

void DevicesModel::setDevices(std::vector<DeviceInfo> devices)
{
    const bool countChanges = devices.size() != m_devices.size();
    beginResetModel();
    m_devices = std::move(devices);
    endResetModel();
    if (countChanges)
        Q_EMIT countChanged();
}

void DevicesModel::remove(qint64 id)
{
    for (auto row = static_cast<int>(m_devices.size()) - 1; row >= 0; --row) {
        if (m_devices[static_cast<std::size_t>(row)].id != id)
            continue;
        beginRemoveRows({}, row, row);
        m_devices.erase(m_devices.begin() + row);
        endRemoveRows();
        Q_EMIT countChanged();
    }
}

} // namespace vocto
