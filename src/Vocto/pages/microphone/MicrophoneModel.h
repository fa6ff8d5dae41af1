#pragma once

#include "VoctoKit/audio/InputDeviceList.h"
#include "VoctoKit/data/SettingsManager.h"

#include <QAbstractListModel>
#include <QtQmlIntegration>

namespace vocto {

/// The symbol of a microphone, guessed from its name.
QString microphoneIconName(const QString& deviceName);

/// The microphone page: the system's default input and the microphones that the desktop offers, one of them chosen.
/// The list is read when the page is shown; a choice is stored at once, and the next dictation records from it.
class MicrophoneModel final : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main window makes the microphone page's model.")

    Q_PROPERTY(int count READ count NOTIFY devicesChanged)
    Q_PROPERTY(bool systemDefaultSelected READ systemDefaultSelected NOTIFY selectionChanged)
    /// The desktop has not answered yet.
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY devicesChanged)
    /// Why there is no list; empty when there is one.
    Q_PROPERTY(QString failure READ failure NOTIFY devicesChanged)

public:
    enum Role { nameRole = Qt::UserRole + 1, symbolRole, isSelectedRole };

    MicrophoneModel(SettingsManager& settings, InputDeviceList& devices);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return rowCount(); }
    bool systemDefaultSelected() const { return !m_selectedID.has_value(); }
    bool isLoading() const { return m_state == InputDeviceList::State::loading; }
    const QString& failure() const { return m_failure; }

    /// Reads the choice and the microphones afresh, as the page comes on screen.
    Q_INVOKABLE void load();
    Q_INVOKABLE void chooseSystemDefault() { choose(std::nullopt); }
    Q_INVOKABLE void chooseDevice(int row);

Q_SIGNALS:
    void devicesChanged();
    void selectionChanged();

private:
    void takeDevices();
    void choose(std::optional<QString> id);

    SettingsManager& m_settings;
    InputDeviceList& m_devices;
    InputDeviceList::State m_state = InputDeviceList::State::loading;
    std::vector<InputDevice> m_shown;
    QString m_failure;
    std::optional<QString> m_selectedID;
};

} // namespace vocto
