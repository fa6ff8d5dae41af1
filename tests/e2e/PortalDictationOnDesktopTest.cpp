#include "ProgramRig.h"
#include "WaylandDesktop.h"

#include <QDir>
#include <QFile>

#include <csignal>

#include <linux/input-event-codes.h>

namespace vocto::e2e {
namespace {

const QList<int> altSpace{KEY_LEFTALT, KEY_SPACE};

/// Vocto on a Wayland desktop that hears the hotkey and presses the paste key through its portals.
class PortalDictationOnDesktop : public ProgramRig {
protected:
    /// Signs in on the X desktop, where the sign-in screen can be driven, before any Wayland desktop starts.
    void signInFirst()
    {
        startVocto();
        signIn();
        stopVocto();
        endPortals();
    }

    /// Ends the portals that the X session's programs had the bus start, as logging out does: the bus starts them
    /// again for the Wayland desktop, with its variables. They are found by the bus that they serve.
    static void endPortals()
    {
        const auto bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        std::vector<pid_t> ended;
        for (const auto& entry : QDir("/proc").entryList(QDir::Dirs)) {
            bool isNumber = false;
            const auto pid = entry.toInt(&isNumber);
            QFile command("/proc/" + entry + "/cmdline");
            QFile variables("/proc/" + entry + "/environ");
            if (!isNumber || !command.open(QIODevice::ReadOnly) || !variables.open(QIODevice::ReadOnly))
                continue;
            const auto program = command.readAll().split('\0').value(0);
            // The bus gives its services its address with its id after it.
            const auto serves = std::ranges::any_of(variables.readAll().split('\0'), [&](const QByteArray& variable) {
                return variable == "DBUS_SESSION_BUS_ADDRESS=" + bus
                    || variable.startsWith("DBUS_SESSION_BUS_ADDRESS=" + bus + ",");
            });
            if (program.contains("xdg-desktop-portal") && serves) {
                ::kill(pid, SIGTERM);
                ended.push_back(pid);
            }
        }
        EXPECT_TRUE(
            eventually([&] { return std::ranges::none_of(ended, [](pid_t pid) { return ::kill(pid, 0) == 0; }); }));
    }

    /// Starts Vocto on `desktop` and waits until it prints every line of `ready`; its window opens at start, so the
    /// program to dictate into may take the focus only then.
    void startOn(const WaylandDesktop& desktop, const QStringList& ready)
    {
        auto variables = desktop.environment();
        // Vocto's windows live in Xwayland, where the overlay stays on top without taking the focus.
        variables.insert("QT_QPA_PLATFORM", "xcb");
        launchVocto(variables);
        ASSERT_TRUE(eventually([&] {
            printed += QString::fromUtf8(vocto.readAll());
            return std::ranges::all_of(ready, [&](const auto& line) { return printed.contains(line); })
                || vocto.state() == QProcess::NotRunning;
        })) << printed.toStdString()
            << desktopLog();
        ASSERT_EQ(vocto.state(), QProcess::Running) << printed.toStdString();
        QProcess search;
        ASSERT_TRUE(eventually([&] {
            search.setProcessEnvironment(desktop.environment());
            search.start("xdotool", {"search", "--onlyvisible", "--name", "^Vocto$"});
            search.waitForFinished();
            return !search.readAllStandardOutput().trimmed().isEmpty();
        })) << "Vocto's window never showed";
    }

    /// Holds the keys while the clip is spoken. False when the focus left the target meanwhile.
    bool dictateHolding(const WaylandDesktop& desktop, const QList<int>& keys, const TargetWindow& target)
    {
        EXPECT_TRUE(desktop.hold(keys));
        EXPECT_TRUE(eventually([&] { return microphoneInUse(); })) << "Vocto never began to listen: " << log();
        EXPECT_TRUE(speak(spokenClip));
        EXPECT_TRUE(desktop.letGo(keys));
        EXPECT_TRUE(eventually([&] { return !microphoneInUse(); })) << "Vocto never stopped listening: " << log();
        return target.hasFocus() && !target.lostFocus();
    }

    std::string log()
    {
        printed += QString::fromUtf8(vocto.readAll());
        return printed.toStdString();
    }

    /// What the desktop's services printed, the portals among them.
    static std::string desktopLog()
    {
        QFile file(qEnvironmentVariable("DESKTOP_DIR") + "/log");
        return file.open(QIODevice::ReadOnly) ? file.readAll().right(6000).toStdString() : std::string();
    }

    QString printed;
};

TEST_F(PortalDictationOnDesktop, OnKdeTheHeldShortcutPutsWhatWasSaidIntoNativeAndXwaylandPrograms)
{
    const auto text = mixedText();
    addSnippet(sessionOfAnotherDevice(), "young", text);
    signInFirst();
    ASSERT_EQ(storedSnippets(), 1);
    const WaylandDesktop desktop(Compositor::kwin);
    if (desktop.cannotRunHere())
        GTEST_SKIP() << desktop.problem().toStdString();
    ASSERT_TRUE(desktop.isRunning()) << desktop.problem().toStdString();
    startOn(desktop, {"The desktop gave our shortcut Alt+Space", "The desktop gave us a keyboard"});

    for (const auto kind : {TargetWindow::Kind::native, TargetWindow::Kind::xwayland}) {
        const TargetWindow target(desktop, kind, "target");
        ASSERT_TRUE(eventually([&] { return target.hasFocus(); })) << target.journal().toStdString();
        EXPECT_TRUE(dictateHolding(desktop, altSpace, target)) << "the focus left: " << target.journal().toStdString();
        // The snippet brings the 500 characters in where the clip says its name.
        EXPECT_TRUE(eventually([&] { return target.text().contains(text); }, std::chrono::minutes(3)))
            << target.journal().toStdString() << log() << desktopLog();
        EXPECT_TRUE(wasHeard(QString(target.text()).replace(text, "young"))) << target.text().toStdString();
        EXPECT_EQ(target.text().count(text), 1) << "typed twice";
        EXPECT_FALSE(target.lostFocus()) << target.journal().toStdString();
    }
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
    signInFirst();
    const WaylandDesktop desktop(Compositor::gnome);
    if (desktop.cannotRunHere())
        GTEST_SKIP() << desktop.problem().toStdString();
    ASSERT_TRUE(desktop.isRunning()) << desktop.problem().toStdString();
    startOn(desktop, {"Asking the desktop for a keyboard"});

    // The dialog takes the keys once it is on screen; until then they reach Vocto's window, where they do nothing.
    ASSERT_TRUE(eventually([&] {
        if (!desktop.press(GetParam().keys))
            return true;
        log();
        return printed.contains(GetParam().outcome);
    })) << log();
    EXPECT_EQ(vocto.state(), QProcess::Running);
    EXPECT_EQ(printed.count("Asking the desktop for a keyboard"), 1) << log();
}

INSTANTIATE_TEST_SUITE_P(, GnomeConsentOnDesktop,
    testing::Values(
        // Return turns on "Allow remote interaction", Shift+Tab and Space choose Share.
        Consent{"Shared", {"d28", "u28", "s300", "d42", "d15", "u15", "u42", "s300", "d57", "u57", "s1000"},
            "The desktop gave us a keyboard"},
        Consent{"Refused", {"d1", "u1", "s1000"}, "The desktop's keyboard was refused"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vocto::e2e
