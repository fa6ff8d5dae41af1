#include "PageWindow.h"
#include "PagesRig.h"
#include "Vocto/pages/microphone/MicrophoneModel.h"
#include "VoctoDesktop/pulse/PulseDeviceList.h"

#include <QTest>

namespace vocto {
namespace {

/// The desktop's microphones as the test says.
class ScriptedMicrophones final : public InputDeviceList {
public:
    State state() const override { return m_state; }
    const std::vector<InputDevice>& devices() const override { return m_devices; }
    QString failure() const override { return m_failure; }

    void answer(std::vector<InputDevice> devices)
    {
        m_state = State::listed;
        m_devices = std::move(devices);
        Q_EMIT changed();
    }
    void fail(const QString& reason)
    {
        m_state = State::failed;
        m_failure = reason;
        Q_EMIT changed();
    }

private:
    State m_state = State::loading;
    std::vector<InputDevice> m_devices;
    QString m_failure;
};

const InputDevice builtIn{"alsa_input.pci", "Built-in Audio Analog Stereo"};
const InputDevice headset{"bluez_source.00", "WH-1000 Bluetooth"};

class MicrophoneTest : public testing::Test {
protected:
    QVariant shown(int row, MicrophoneModel::Role role) const { return model.data(model.index(row), role); }
    std::vector<bool> checks() const
    {
        std::vector<bool> selected{model.systemDefaultSelected()};
        for (int row = 0; row < model.count(); ++row)
            selected.push_back(shown(row, MicrophoneModel::isSelectedRole).toBool());
        return selected;
    }

    PagesRig rig;
    SettingsManager& settings = rig.data.settings;
    ScriptedMicrophones microphones;
    MicrophoneModel model{settings, microphones};
};

TEST(MicrophoneIcon, IsGuessedFromTheNameInThisOrder)
{
    const std::vector<std::pair<QString, QString>> cases{
        {"Ann's iPhone USB", "iphone"},
        {"Wireless Headset", "airpodspro"},
        {"BLUETOOTH usb dongle", "airpodspro"},
        {"AirPods Pro", "airpodspro"},
        {"USB Audio Device", "cable.connector"},
        {"Built-in Audio Analog Stereo", "mic"},
    };
    for (const auto& [name, symbol] : cases)
        EXPECT_EQ(microphoneIconName(name), symbol) << name.toStdString();
}

TEST_F(MicrophoneTest, TheChoiceIsStoredAtOnceAndAnUnpluggedOneChecksNothing)
{
    microphones.answer({builtIn, headset, {"usb-2", builtIn.name}});
    model.load();
    ASSERT_EQ(model.count(), 3) << "two devices of one name are two rows";
    EXPECT_EQ(shown(1, MicrophoneModel::nameRole), headset.name);
    EXPECT_EQ(shown(1, MicrophoneModel::symbolRole), "airpodspro");
    EXPECT_EQ(checks(), (std::vector{true, false, false, false})) << "nothing stored is the system's default";

    model.chooseDevice(2);
    EXPECT_EQ(settings.selectedMicrophoneID(), "usb-2");
    EXPECT_EQ(checks(), (std::vector{false, false, false, true}));
    model.chooseSystemDefault();
    EXPECT_EQ(settings.selectedMicrophoneID(), std::nullopt);

    settings.setSelectedMicrophoneID("unplugged");
    model.load();
    EXPECT_EQ(checks(), (std::vector{false, false, false, false}));
    EXPECT_EQ(settings.selectedMicrophoneID(), "unplugged") << "the page does not change what is stored";
}

TEST_F(MicrophoneTest, TheListIsTheFirstAnswerAfterThePageCameOnScreen)
{
    model.load();
    EXPECT_TRUE(model.isLoading());
    EXPECT_EQ(model.count(), 0);
    microphones.answer({builtIn});
    EXPECT_FALSE(model.isLoading());
    EXPECT_EQ(model.count(), 1);
    microphones.answer({builtIn, headset});
    EXPECT_EQ(model.count(), 1) << "a device plugged in meanwhile shows the next time";
    model.load();
    EXPECT_EQ(model.count(), 2);
}

TEST_F(MicrophoneTest, AListThatCouldNotBeReadSaysSoAndLeavesTheDefault)
{
    microphones.fail("Connection refused");
    model.load();
    EXPECT_EQ(model.failure(), "Connection refused");
    EXPECT_EQ(model.count(), 0);
    EXPECT_TRUE(model.systemDefaultSelected());

    PageWindow page;
    const LogCapture log;
    page.open("pages/microphone/MicrophoneView.qml", {{"model", QVariant::fromValue(&model)}});
    EXPECT_TRUE(page.showing("devicesFailure"));
    EXPECT_THAT(page.item("devicesFailure")->property("text").toString(), HasText("could not be listed"));
    EXPECT_FALSE(page.showing("devicesHeader"));
    EXPECT_FALSE(page.showing("devicesLoading"));
    EXPECT_EQ(qmlWarnings(log.text()), QStringList());
}

TEST_F(MicrophoneTest, ARowIsChosenByMouseAndByKeyboard)
{
    microphones.answer({builtIn, headset});
    PageWindow page;
    const LogCapture log;
    page.open("pages/microphone/MicrophoneView.qml", {{"model", QVariant::fromValue(&model)}});
    EXPECT_TRUE(page.showing("devicesHeader"));
    EXPECT_FALSE(page.showing("devicesFailure"));
    const auto rows = page.items("device");
    ASSERT_EQ(rows.size(), 2);
    page.click(*rows.at(1));
    EXPECT_EQ(settings.selectedMicrophoneID(), headset.uniqueID);

    page.press(Qt::Key_Tab);
    for (int presses = 0; presses < 4 && !page.item("systemDefault")->hasActiveFocus(); ++presses)
        page.press(Qt::Key_Tab);
    ASSERT_TRUE(page.item("systemDefault")->hasActiveFocus());
    page.press(Qt::Key_Space);
    EXPECT_EQ(settings.selectedMicrophoneID(), std::nullopt);
    EXPECT_EQ(qmlWarnings(log.text()), QStringList());
}

TEST(MicrophonePageOnDesktop, ListsTheDesktopsMicrophones)
{
    PagesRig rig;
    PulseDeviceList microphones{rig.clock};
    MicrophoneModel model(rig.data.settings, microphones);
    PageWindow page;
    page.open("pages/microphone/MicrophoneView.qml", {{"model", QVariant::fromValue(&model)}});
    ASSERT_TRUE(eventually([&] { return !model.isLoading(); }));
    drainEvents();
    QQuickItem* virtualMic = nullptr;
    for (auto* row : page.items("device"))
        if (row->property("name") == "VirtualMic")
            virtualMic = row;
    ASSERT_TRUE(virtualMic);
    page.click(*virtualMic);
    EXPECT_EQ(rig.data.settings.selectedMicrophoneID(), "mic");
}

} // namespace
} // namespace vocto
