#include "WaylandRig.h"

#include <QDir>
#include <QFile>

#include <csignal>

namespace vocto::e2e {

namespace {

/// The portals that serve the test's session bus, found by the address that the bus gave them.
std::vector<pid_t> portalsOfThisBus()
{
    const auto bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    std::vector<pid_t> portals;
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
        if (program.contains("xdg-desktop-portal") && serves)
            portals.push_back(pid);
    }
    return portals;
}

/// Ends them until none is left: a portal that is ending may still have the bus start one of its backends.
void endPortals()
{
    EXPECT_TRUE(eventually([] {
        const auto portals = portalsOfThisBus();
        for (const auto pid : portals)
            ::kill(pid, SIGTERM);
        return portals.empty();
    }));
}

} // namespace

void WaylandRig::signInFirst()
{
    startVocto();
    signIn();
    stopVocto();
    endPortals();
}

void WaylandRig::startOn(const WaylandDesktop& desktop, const QStringList& ready)
{
    // Installed, as a package installs it: the desktop's portal names Vocto by it.
    const auto applications = QDir::home().filePath(".local/share/applications");
    QDir().mkpath(applications);
    QFile::remove(applications + "/com.marden.vocto.desktop");
    ASSERT_TRUE(QFile::copy(
        VOCTO_SOURCE_DIR "/src/Vocto/resources/com.marden.vocto.desktop", applications + "/com.marden.vocto.desktop"));
    launchVocto(desktop.environment());
    ASSERT_TRUE(eventually([&] {
        return std::ranges::all_of(ready, [&](const auto& line) { return printed().contains(line); })
            || vocto.state() == QProcess::NotRunning;
    })) << log()
        << desktopLog();
    ASSERT_EQ(vocto.state(), QProcess::Running) << log();
    QProcess search;
    ASSERT_TRUE(eventually([&] {
        search.setProcessEnvironment(desktop.environment());
        search.start("xdotool", {"search", "--onlyvisible", "--name", "^Vocto$"});
        search.waitForFinished();
        return !search.readAllStandardOutput().trimmed().isEmpty();
    })) << "Vocto's window never showed";
}

std::unique_ptr<WaylandDesktop> WaylandRig::startOnNewDesktop(Compositor compositor,
    const std::function<void(const WaylandDesktop& desktop)>& start, const QString& swayConfiguration,
    CompositorCrash crash)
{
    signInFirst();
    auto desktop = startDesktop(compositor, swayConfiguration, crash);
    if (desktop)
        start(*desktop);
    return desktop;
}

std::unique_ptr<WaylandDesktop> WaylandRig::startOnNewDesktop(
    Compositor compositor, const QStringList& ready, const QString& swayConfiguration, CompositorCrash crash)
{
    return startOnNewDesktop(
        compositor, [&](const WaylandDesktop& desktop) { startOn(desktop, ready); }, swayConfiguration, crash);
}

void WaylandRig::expectSpaceOnlyInTheSameWindow(
    const WaylandDesktop& desktop, const std::function<void(const TargetWindow& target)>& dictate)
{
    const TargetWindow first(desktop, TargetWindow::Kind::native, "first");
    ASSERT_TRUE(eventually([&] { return first.hasFocus(); })) << first.journal().toStdString();
    dictate(first);
    ASSERT_TRUE(eventually([&] { return wasHeard(first.text()); }, std::chrono::minutes(3)))
        << first.journal().toStdString() << log();

    const TargetWindow second(desktop, TargetWindow::Kind::native, "second");
    ASSERT_TRUE(eventually([&] { return second.hasFocus(); })) << second.journal().toStdString();
    dictate(second);
    ASSERT_TRUE(eventually([&] { return wasHeard(second.text()); }, std::chrono::minutes(3)))
        << second.journal().toStdString() << log();
    EXPECT_FALSE(second.text().startsWith(' ')) << second.text().toStdString();

    const auto before = second.text();
    ASSERT_EQ(vocto.state(), QProcess::Running) << "exit " << vocto.exitCode() << log();
    dictate(second);
    // Once the second dictation into this window arrived whole.
    EXPECT_TRUE(eventually(
        [&] { return second.text().size() > before.size() + 1 && wasHeard(second.text().mid(before.size() + 1)); },
        std::chrono::minutes(3)))
        << second.journal().toStdString() << log();
    EXPECT_TRUE(second.text().startsWith(before + ' ')) << second.text().toStdString();
    EXPECT_FALSE(second.text().mid(before.size() + 1).startsWith(' ')) << second.text().toStdString();
    EXPECT_FALSE(second.lostFocus()) << second.journal().toStdString();
}

const QString& WaylandRig::printed()
{
    m_printed += QString::fromUtf8(vocto.readAll());
    return m_printed;
}

std::string WaylandRig::desktopLog()
{
    QFile file(qEnvironmentVariable("DESKTOP_DIR") + "/log");
    return file.open(QIODevice::ReadOnly) ? file.readAll().right(6000).toStdString() : std::string();
}

} // namespace vocto::e2e
