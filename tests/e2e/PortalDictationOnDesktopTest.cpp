#include "WaylandRig.h"

#include <linux/input-event-codes.h>

namespace vocto::e2e {
namespace {

const QList<int> altSpace{KEY_LEFTALT, KEY_SPACE};

/// Return turns on "Allow remote interaction" in GNOME's dialog, Shift+Tab and Space choose Share.
const QStringList gnomeShare{"d28", "u28", "s300", "d42", "d15", "u15", "u42", "s300", "d57", "u57", "s1000"};
const QString gnomeShared = "The desktop gave us a keyboard";

/// The major version of the GNOME Shell that the test desktop runs: from 48 on it gives programs shortcuts.
int gnomeShellVersion()
{
    QProcess shell;
    shell.start("gnome-shell", {"--version"});
    shell.waitForFinished(waitLimitMilliseconds);
    static const QRegularExpression version("(\\d+)\\.");
    return version.match(QString::fromUtf8(shell.readAll())).captured(1).toInt();
}

/// In GNOME's dialog for a program's shortcuts, Tab goes round to its Add button and Space presses it.
const QStringList gnomeAddShortcut{
    "d15", "u15", "s300", "d15", "u15", "s300", "d15", "u15", "s300", "d57", "u57", "s1000"};

/// Changes one of GNOME's settings (schema, key and value) as its Settings do.
void setInGnome(const WaylandDesktop& desktop, const QStringList& setting)
{
    QProcess gsettings;
    gsettings.setProcessEnvironment(desktop.environment());
    gsettings.setProcessChannelMode(QProcess::MergedChannels);
    gsettings.start("gsettings", QStringList{"set"} + setting);
    ASSERT_TRUE(gsettings.waitForFinished(waitLimitMilliseconds));
    ASSERT_EQ(gsettings.exitCode(), 0) << gsettings.readAll().toStdString();
}

/// Vocto on a Wayland desktop whose portals press the paste key for it.
class PortalDictationOnDesktop : public WaylandRig {
protected:
    /// Holds the keys while the clip is spoken. False when the focus left the target meanwhile.
    bool dictateHolding(const WaylandDesktop& desktop, const QList<int>& keys, const TargetWindow& target)
    {
        const auto held = desktop.hold(keys);
        EXPECT_TRUE(eventually([&] { return microphoneInUse(); })) << "Vocto never began to listen: " << log();
        EXPECT_TRUE(speak(spokenClip));
        EXPECT_TRUE(desktop.letGo(*held));
        EXPECT_TRUE(eventually([&] { return !microphoneInUse(); })) << "Vocto never stopped listening: " << log();
        return target.hasFocus() && !target.lostFocus();
    }

    /// Answers the desktop's question, once its dialog is on screen: until then the keys reach Vocto's window, where
    /// they do nothing.
    void answerDesktop(const WaylandDesktop& desktop, const QStringList& keys, const QString& outcome)
    {
        ASSERT_TRUE(eventually([&] { return !desktop.press(keys) || printed().contains(outcome); })) << log();
    }

    /// Answers GNOME's question once its dialog has the keyboard: while an X window has it, which at first is Vocto's
    /// own, the keys would press that window's buttons.
    void answerGnome(const WaylandDesktop& desktop, const QStringList& keys, const QString& outcome)
    {
        ASSERT_TRUE(eventually([&] {
            if (printed().contains(outcome))
                return true;
            QProcess active;
            active.setProcessEnvironment(desktop.environment());
            active.start("xdotool", {"getactivewindow", "getwindowname"});
            active.waitForFinished(waitLimitMilliseconds);
            if (!active.readAllStandardOutput().trimmed().isEmpty())
                return false;
            return !desktop.press(keys) || printed().contains(outcome);
        })) << log();
    }

    /// Signs in and starts Vocto on GNOME until it asks whether it may press keys. GNOME 48 asks first about Vocto's
    /// shortcut, in a dialog of its own, where the user chooses Add; only then comes the other question. The user has
    /// taken Alt+Space from the window menu, which GNOME gives it by default. Null where GNOME is not running.
    /// `setting` (schema, key and value) is changed in GNOME's settings before Vocto starts, as the user would.
    std::unique_ptr<WaylandDesktop> startOnGnome(const QStringList& setting = {})
    {
        return startOnNewDesktop(Compositor::gnome, [&](const WaylandDesktop& desktop) {
            if (!setting.isEmpty())
                setInGnome(desktop, setting);
            if (gnomeShellVersion() < 48) {
                startOn(desktop, {"Asking the desktop for a keyboard"});
                return;
            }
            setInGnome(desktop, {"org.gnome.desktop.wm.keybindings", "activate-window-menu", "[]"});
            startOn(desktop, {"The desktop asks the user about our shortcut"});
            EXPECT_FALSE(printed().contains("Asking the desktop for a keyboard"))
                << "both questions at once: " << log();
            answerGnome(desktop, gnomeAddShortcut, "The desktop gave our shortcut");
            ASSERT_TRUE(eventually([&] { return printed().contains("Asking the desktop for a keyboard"); })) << log();
        });
    }
};

TEST_F(PortalDictationOnDesktop, OnKdeTheHeldShortcutPutsWhatWasSaidIntoNativeAndXwaylandPrograms)
{
    const auto text = mixedText();
    addSnippet(sessionOfAnotherDevice(), "young", text);
    const auto desktop = startOnNewDesktop(
        Compositor::kwin, {"The desktop gave our shortcut Alt+Space", "The desktop gave us a keyboard"});
    if (!desktop)
        return;
    ASSERT_EQ(storedSnippets(), 1);

    for (const auto kind : {TargetWindow::Kind::native, TargetWindow::Kind::xwayland}) {
        const TargetWindow target(*desktop, kind, "target");
        ASSERT_TRUE(eventually([&] { return target.hasFocus(); })) << target.journal().toStdString();
        EXPECT_TRUE(dictateHolding(*desktop, altSpace, target)) << "the focus left: " << target.journal().toStdString();
        // The snippet brings the 500 characters in where the clip says its name.
        EXPECT_TRUE(eventually([&] { return target.text().contains(text); }, std::chrono::minutes(3)))
            << target.journal().toStdString() << log() << desktopLog();
        EXPECT_TRUE(wasHeard(QString(target.text()).replace(text, "young"))) << target.text().toStdString();
        EXPECT_EQ(target.text().count(text), 1) << "typed twice";
        EXPECT_FALSE(target.lostFocus()) << target.journal().toStdString();
    }
}

TEST_F(PortalDictationOnDesktop, OnKdeOnlyADictationIntoTheSameWindowStartsWithASpace)
{
    const auto desktop = startOnNewDesktop(Compositor::kwin,
        {"The desktop gave our shortcut Alt+Space", "The desktop gave us a keyboard", "KWin tells us"});
    if (!desktop)
        return;
    expectSpaceOnlyInTheSameWindow(*desktop, [&](const TargetWindow& target) {
        EXPECT_TRUE(dictateHolding(*desktop, altSpace, target)) << "the focus left: " << target.journal().toStdString();
    });
}

/// Binds the command to Alt+Space in GNOME as its Settings do for a custom shortcut, replacing the window menu's use
/// of the key when asked to.
void bindInGnome(const WaylandDesktop& desktop, const QString& command)
{
    const QString path = "/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/custom0/";
    const QString shortcut = "org.gnome.settings-daemon.plugins.media-keys.custom-keybinding:" + path;
    const QList<QStringList> steps{{"org.gnome.desktop.wm.keybindings", "activate-window-menu", "[]"},
        {shortcut, "name", "Vocto"}, {shortcut, "command", command}, {shortcut, "binding", "<Alt>space"},
        {"org.gnome.settings-daemon.plugins.media-keys", "custom-keybindings", "['" + path + "']"}};
    for (const auto& step : steps)
        setInGnome(desktop, step);
}

/// GNOME before 48 lets no program listen for keys: the user binds the command that the home page names to a key in
/// GNOME's settings, and lets Vocto press keys once. Press the key to start, press it again to stop.
TEST_F(PortalDictationOnDesktop, OnGnomeTheBoundKeyPutsWhatWasSaidIntoNativeAndXwaylandPrograms)
{
    if (gnomeShellVersion() >= 48)
        GTEST_SKIP() << "GNOME 48 gives Vocto its shortcut through the portal";
    const auto text = mixedText();
    addSnippet(sessionOfAnotherDevice(), "young", text);
    const auto desktop = startOnNewDesktop(
        Compositor::gnome, {"GNOME does not let programs listen for a hotkey", "Asking the desktop for a keyboard"});
    if (!desktop)
        return;
    ASSERT_EQ(storedSnippets(), 1);
    answerGnome(*desktop, gnomeShare, gnomeShared);
    static const QRegularExpression steps("add one with the command “([^”]+)” and the shortcut Alt\\+Space");
    const auto command = steps.match(printed()).captured(1);
    ASSERT_FALSE(command.isEmpty()) << log();
    bindInGnome(*desktop, command);

    const QStringList altSpace{"d56", "d57", "u57", "u56"};
    for (const auto kind : {TargetWindow::Kind::native, TargetWindow::Kind::xwayland}) {
        SCOPED_TRACE(kind == TargetWindow::Kind::native ? "native" : "Xwayland");
        const TargetWindow target(*desktop, kind, "target");
        ASSERT_TRUE(eventually([&] { return target.hasFocus(); })) << target.journal().toStdString();
        // GNOME takes the new shortcut a moment after it was bound: until then the key goes to the target.
        EXPECT_TRUE(eventually([&] {
            const auto reachedTarget = target.journal().count("KEY 20 ");
            return !desktop->press(altSpace) || eventually([&] {
                return microphoneInUse() || target.journal().count("KEY 20 ") > reachedTarget;
            }) && microphoneInUse();
        })) << "Vocto never began to listen: "
            << log() << desktop->log().toStdString();
        EXPECT_TRUE(speak(spokenClip));
        EXPECT_TRUE(desktop->press(altSpace));
        EXPECT_TRUE(eventually([&] { return !microphoneInUse(); })) << "Vocto never stopped listening: " << log();
        EXPECT_TRUE(eventually([&] { return target.text().contains(text); }, std::chrono::minutes(3)))
            << target.journal().toStdString() << log() << desktopLog();
        EXPECT_TRUE(wasHeard(QString(target.text()).replace(text, "young"))) << target.text().toStdString();
        EXPECT_EQ(target.text().count(text), 1) << "typed twice";
        EXPECT_FALSE(target.lostFocus()) << target.journal().toStdString();
    }
    EXPECT_EQ(printed().count("Asking the desktop for a keyboard"), 1) << log();
}

/// GNOME 48 gives Vocto a shortcut of its own once the user adds it in GNOME's dialog; the key then dictates while it
/// is held, however the user lets go of it. GNOME sends no release when Alt goes up before Space; its repeats of the
/// shortcut stop then.
TEST_F(PortalDictationOnDesktop, OnGnome48TheHeldShortcutPutsWhatWasSaidIntoNativeAndXwaylandPrograms)
{
    if (gnomeShellVersion() < 48)
        GTEST_SKIP() << "GNOME before 48 gives programs no shortcut";
    const auto text = mixedText();
    addSnippet(sessionOfAnotherDevice(), "young", text);
    const auto desktop = startOnGnome();
    if (!desktop)
        return;
    ASSERT_EQ(storedSnippets(), 1);
    answerGnome(*desktop, gnomeShare, gnomeShared);

    for (const auto [kind, order] : {std::pair{TargetWindow::Kind::native, LetGo::inReverse},
             std::pair{TargetWindow::Kind::xwayland, LetGo::inOrder}}) {
        SCOPED_TRACE(kind == TargetWindow::Kind::native ? "native, Space let go first" : "Xwayland, Alt let go first");
        const TargetWindow target(*desktop, kind, "target");
        ASSERT_TRUE(eventually([&] { return target.hasFocus(); })) << target.journal().toStdString();
        // GNOME lets go of a keyboard's keys when the keyboard goes: the keys stay on one keyboard while held, for
        // longer than the clip lasts.
        const auto keys = desktop->holdFor(altSpace, std::chrono::seconds(8), order);
        EXPECT_TRUE(eventually([&] { return microphoneInUse(); })) << "Vocto never began to listen: " << log();
        const Utterance utterance(spokenClip);
        EXPECT_TRUE(eventually([&] { return keys->state() == QProcess::NotRunning; }));
        EXPECT_TRUE(utterance.isOver()) << "the key went up before the clip was over";
        EXPECT_TRUE(utterance.wasSpoken());
        EXPECT_TRUE(eventually([&] { return !microphoneInUse(); })) << "Vocto never stopped listening: " << log();
        // The snippet brings the 500 characters in where the clip says its name.
        EXPECT_TRUE(eventually([&] { return target.text().contains(text); }, std::chrono::minutes(3)))
            << target.journal().toStdString() << log() << desktopLog();
        EXPECT_TRUE(wasHeard(QString(target.text()).replace(text, "young"))) << target.text().toStdString();
        EXPECT_EQ(target.text().count(text), 1) << "typed twice";
        EXPECT_FALSE(target.lostFocus()) << target.journal().toStdString();
    }
    EXPECT_EQ(printed().count("Asking the desktop for a keyboard"), 1) << log();
}

/// With key repeat switched off in GNOME's settings, no repeat says that the shortcut is still held: the first
/// dictation lasts until the key goes up all the same, and is not cut short while Vocto waits for a repeat.
TEST_F(PortalDictationOnDesktop, OnGnome48WithoutKeyRepeatTheFirstHoldLastsUntilItsRelease)
{
    if (gnomeShellVersion() < 48)
        GTEST_SKIP() << "GNOME before 48 gives programs no shortcut";
    const auto desktop = startOnGnome({"org.gnome.desktop.peripherals.keyboard", "repeat", "false"});
    if (!desktop)
        return;
    answerGnome(*desktop, gnomeShare, gnomeShared);
    const TargetWindow target(*desktop, TargetWindow::Kind::native, "target");
    ASSERT_TRUE(eventually([&] { return target.hasFocus(); })) << target.journal().toStdString();

    const auto keys = desktop->holdFor(altSpace, std::chrono::seconds(8));
    EXPECT_TRUE(eventually([&] { return microphoneInUse(); })) << "Vocto never began to listen: " << log();
    {
        const Utterance utterance(spokenClip);
        EXPECT_TRUE(eventually([&] { return utterance.isOver(); }));
        EXPECT_TRUE(utterance.wasSpoken());
    }
    EXPECT_EQ(keys->state(), QProcess::Running) << "the key went up before the clip was over";
    EXPECT_TRUE(microphoneInUse()) << "the dictation ended while the key was held: " << log();
    EXPECT_TRUE(eventually([&] { return keys->state() == QProcess::NotRunning; }));
    EXPECT_TRUE(eventually([&] { return !microphoneInUse(); })) << "Vocto never stopped listening: " << log();
    EXPECT_TRUE(eventually([&] { return wasHeard(target.text()); }, std::chrono::minutes(3)))
        << target.journal().toStdString() << log();
    EXPECT_THAT(printed(), HasText("The desktop repeats no keys"));
}

/// In toggle mode each tap of the shortcut starts or stops a dictation, also when Alt goes up before Space, for which
/// GNOME 48 sends no release.
TEST_F(PortalDictationOnDesktop, OnGnome48TappingTheShortcutStartsAndStopsADictation)
{
    if (gnomeShellVersion() < 48)
        GTEST_SKIP() << "GNOME before 48 gives programs no shortcut";
    settings->setHotkeyMode(HotkeyMode::toggle);
    const auto desktop = startOnGnome();
    if (!desktop)
        return;
    answerGnome(*desktop, gnomeShare, gnomeShared);
    const TargetWindow target(*desktop, TargetWindow::Kind::native, "target");
    ASSERT_TRUE(eventually([&] { return target.hasFocus(); })) << target.journal().toStdString();

    const QStringList tap{"d56", "d57", "s100", "u56", "u57"};
    EXPECT_TRUE(desktop->press(tap));
    EXPECT_TRUE(eventually([&] { return microphoneInUse(); })) << "Vocto never began to listen: " << log();
    EXPECT_TRUE(speak(spokenClip));
    EXPECT_TRUE(microphoneInUse()) << "the dictation ended before the second tap: " << log();
    EXPECT_TRUE(desktop->press(tap));
    EXPECT_TRUE(eventually([&] { return !microphoneInUse(); })) << "Vocto never stopped listening: " << log();
    EXPECT_TRUE(eventually([&] { return wasHeard(target.text()); }, std::chrono::minutes(3)))
        << target.journal().toStdString() << log();
    EXPECT_FALSE(target.lostFocus()) << target.journal().toStdString();
}

struct Consent {
    const char* name;
    /// What the user presses in GNOME's dialog.
    QStringList keys;
    QString outcome;
};

class GnomeConsentOnDesktop : public PortalDictationOnDesktop, public testing::WithParamInterface<Consent> {};

/// GNOME asks the user whether Vocto may press keys, once, when it starts; either answer leaves Vocto running.
TEST_P(GnomeConsentOnDesktop, AsksOnceAtStartAndTakesTheAnswer)
{
    const auto desktop = startOnGnome();
    if (!desktop)
        return;
    answerGnome(*desktop, GetParam().keys, GetParam().outcome);
    EXPECT_EQ(vocto.state(), QProcess::Running);
    EXPECT_EQ(printed().count("Asking the desktop for a keyboard"), 1) << log();
}

INSTANTIATE_TEST_SUITE_P(, GnomeConsentOnDesktop,
    testing::Values(Consent{"Shared", gnomeShare, gnomeShared},
        Consent{"Refused", {"d1", "u1", "s1000"}, "The desktop's keyboard was refused"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vocto::e2e
