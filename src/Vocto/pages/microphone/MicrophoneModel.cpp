#include "Vocto/pages/microphone/MicrophoneModel.h"

namespace vocto {

QString microphoneIconName(const QString& deviceName)
{
    const auto name = deviceName.toLower();
    if (name.contains("iphone"))
        return "iphone";
    if (name.contains("wireless") || name.contains("bluetooth") || name.contains("airpods"))
        return "airpodspro";
    if (name.contains("usb"))
        return "cable.connector";
    return "mic";
}

MicrophoneModel::MicrophoneModel(SettingsManager& settings, InputDeviceList& devices)
    : m_settings(settings)
    , m_devices(devices)
{
    // The list is what the desktop offered when the page came on screen; only its first answer is waited for.
    connect(&m_devices, &InputDeviceList::changed, this, [this] {
        if (isLoading())
            takeDevices();
    });
}

void MicrophoneModel::load()
{
    m_selectedID = m_settings.selectedMicrophoneID();
    takeDevices();
    Q_EMIT selectionChanged();
}

void MicrophoneModel::takeDevices()
{
    beginResetModel();
    m_state = m_devices.state();
    m_shown = m_state == InputDeviceList::State::listed ? m_devices.devices() : std::vector<InputDevice>{};
    m_failure = m_state == InputDeviceList::State::failed ? m_devices.failure() : QString();
    endResetModel();
    Q_EMIT devicesChanged();
}

int MicrophoneModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_shown.size());
}

QVariant MicrophoneModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const auto& device = m_shown[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case nameRole:
        return device.name;
    case symbolRole:
        return microphoneIconName(device.name);
    case isSelectedRole:
        return m_selectedID == device.uniqueID;
    default:
        return {};
    }
}

QHash<int, QByteArray> MicrophoneModel::roleNames() const
{
    return {{nameRole, "name"}, {symbolRole, "symbol"}, {isSelectedRole, "isSelected"}};
}

void MicrophoneModel::chooseDevice(int row)
{
    if (row >= 0 && row < count())
        choose(m_shown[static_cast<size_t>(row)].uniqueID);
}

void MicrophoneModel::choose(std::optional<QString> id)
{
    // The same choice is stored again: the page does not look at what is stored.
    m_settings.setSelectedMicrophoneID(id);
    m_selectedID = std::move(id);
    Q_EMIT selectionChanged();
    if (count() > 0)
        Q_EMIT dataChanged(index(0), index(count() - 1), {isSelectedRole});
}

} // namespace vocto
