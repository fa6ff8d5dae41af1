#include "WaylandDesktop.h"

#include "support/Programs.h"
#include "support/Testing.h"

#include <QFile>

#include <algorithm>
#include <csignal>

namespace vocto::e2e {

namespace {

/// The desktop script's exit code when the machine cannot run the compositor.
constexpr int cannotRun = 77;

QString contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void endProcess(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(waitLimitMilliseconds)) {
        process.kill();
        process.waitForFinished(waitLimitMilliseconds);
    }
}

} // namespace

QString nameOf(Compositor compositor)
{
    switch (compositor) {
    case Compositor::kwin:
        return "kwin";
    case Compositor::sway:
        return "sway";
    case Compositor::gnome:
        return "gnome";
    }
    return {};
}

WaylandDesktop::WaylandDesktop(Compositor compositor, const QString& swayConfiguration, CompositorCrash crash)
    : m_compositor(compositor)
{
    if (!swayConfiguration.isEmpty()) {
        QFile configuration(m_folder.filePath("sway.conf"));
        if (configuration.open(QIODevice::WriteOnly))
            configuration.write(QString(swayConfiguration).replace("%binding%", binding()).toUtf8() + '\n');
    }
    m_process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    endWithThisProgram(m_process);
    QStringList arguments{nameOf(compositor), m_folder.path(), VOCTO_WAYLAND_TOOLS};
    if (crash == CompositorCrash::restartsTheCompositor)
        arguments << "kept";
    m_process.start(VOCTO_WAYLAND_DESKTOP, arguments);
    const auto environmentFile = m_folder.filePath("environment");
    if (!eventually([&] { return QFile::exists(environmentFile) || m_process.state() == QProcess::NotRunning; },
            std::chrono::seconds(90))) {
        m_problem = "the desktop did not get ready: " + log();
        return;
    }
    if (m_process.state() == QProcess::NotRunning) {
        m_cannotRunHere = m_process.exitCode() == cannotRun;
        m_problem = QString::fromUtf8(m_process.readAllStandardError()).trimmed();
        if (m_problem.isEmpty())
            m_problem = QString("the desktop script ended with %1: %2").arg(m_process.exitCode()).arg(log());
        return;
    }
    for (const auto& line : contentsOf(environmentFile).split('\n', Qt::SkipEmptyParts))
        m_variables.insert(line.section('=', 0, 0), line.section('=', 1));
}

WaylandDesktop::~WaylandDesktop()
{
    endProcess(m_process);
}

QProcessEnvironment WaylandDesktop::environment(QProcessEnvironment base) const
{
    for (const auto& name : {"WAYLAND_DISPLAY", "DISPLAY", "XAUTHORITY", "SWAYSOCK"})
        base.remove(name);
    for (const auto& name : m_variables.keys())
        base.insert(name, m_variables.value(name));
    // The programs choose their Qt platform themselves, as on the user's desktop.
    base.remove("QT_QPA_PLATFORM");
    return base;
}

bool WaylandDesktop::press(const QStringList& steps) const
{
    QProcess keys;
    keys.setProcessEnvironment(environment());
    keys.setProcessChannelMode(QProcess::MergedChannels);
    keys.start(m_folder.filePath("keys"), steps);
    if (!keys.waitForFinished(waitLimitMilliseconds) || keys.exitCode() != 0) {
        ADD_FAILURE() << "no keys reached " << nameOf(m_compositor).toStdString() << ": "
                      << keys.readAll().toStdString();
        return false;
    }
    return true;
}

std::unique_ptr<QProcess> WaylandDesktop::hold(const QList<int>& evdevCodes) const
{
    QStringList steps;
    for (const auto code : evdevCodes)
        steps << QString("d%1").arg(code);
    steps << "w";
    for (auto code = evdevCodes.rbegin(); code != evdevCodes.rend(); ++code)
        steps << QString("u%1").arg(*code);
    auto keys = std::make_unique<QProcess>();
    keys->setProcessEnvironment(environment());
    keys->setProcessChannelMode(QProcess::ForwardedChannels);
    keys->start(m_folder.filePath("keys"), steps);
    return keys;
}

bool WaylandDesktop::letGo(QProcess& keys) const
{
    keys.closeWriteChannel();
    if (!keys.waitForFinished(waitLimitMilliseconds) || keys.exitCode() != 0) {
        ADD_FAILURE() << "the keys held in " << nameOf(m_compositor).toStdString() << " were not let go";
        return false;
    }
    return true;
}

std::unique_ptr<QProcess> WaylandDesktop::holdFor(
    const QList<int>& evdevCodes, std::chrono::milliseconds time, LetGo order) const
{
    QStringList steps;
    for (const auto code : evdevCodes)
        steps << QString("d%1").arg(code);
    steps << QString("s%1").arg(time.count());
    auto released = evdevCodes;
    if (order == LetGo::inReverse)
        std::ranges::reverse(released);
    for (const auto code : released)
        steps << QString("u%1").arg(code);
    auto keys = std::make_unique<QProcess>();
    keys->setProcessEnvironment(environment());
    keys->setProcessChannelMode(QProcess::ForwardedChannels);
    keys->start(m_folder.filePath("keys"), steps);
    return keys;
}

pid_t WaylandDesktop::compositorProcess() const
{
    return pid_t(contentsOf(m_folder.filePath("compositor")).trimmed().toInt());
}

void WaylandDesktop::end()
{
    endProcess(m_process);
    m_problem = "it was ended";
}

QStringList WaylandDesktop::takeBindings()
{
    const auto all = contentsOf(m_folder.filePath("bindings")).split('\n', Qt::SkipEmptyParts);
    const auto fresh = all.mid(m_bindingsRead);
    m_bindingsRead = all.size();
    return fresh;
}

QString WaylandDesktop::log() const
{
    return contentsOf(m_folder.filePath("log"));
}

std::unique_ptr<WaylandDesktop> startDesktop(
    Compositor compositor, const QString& swayConfiguration, CompositorCrash crash)
{
    auto desktop = std::make_unique<WaylandDesktop>(compositor, swayConfiguration, crash);
    // A skip or a failed check returns from the lambda alone: the caller ends the test on the null.
    [&] {
        if (desktop->cannotRunHere())
            GTEST_SKIP() << desktop->problem().toStdString();
        ASSERT_TRUE(desktop->isRunning()) << desktop->problem().toStdString();
    }();
    return desktop->isRunning() ? std::move(desktop) : nullptr;
}

TargetWindow::TargetWindow(const WaylandDesktop& desktop, Kind kind, const QString& title)
{
    auto variables = desktop.environment();
    variables.insert("QT_QPA_PLATFORM", kind == Kind::native ? "wayland" : "xcb");
    m_process.setProcessEnvironment(variables);
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    endWithThisProgram(m_process);
    m_process.start(VOCTO_WAYLAND_PROBE, {title, m_folder.filePath("journal")});
}

TargetWindow::~TargetWindow()
{
    endProcess(m_process);
}

QStringList TargetWindow::lines() const
{
    return contentsOf(m_folder.filePath("journal")).split('\n', Qt::SkipEmptyParts);
}

QString TargetWindow::journal() const
{
    return contentsOf(m_folder.filePath("journal"));
}

bool TargetWindow::hasFocus() const
{
    const auto focus = lines().filter(QRegularExpression("^FOCUS "));
    return !focus.isEmpty() && focus.last() == "FOCUS in";
}

bool TargetWindow::lostFocus() const
{
    const auto focus = lines().filter(QRegularExpression("^FOCUS "));
    const auto first = focus.indexOf("FOCUS in");
    return first >= 0 && focus.indexOf("FOCUS out", first) >= 0;
}

QString TargetWindow::text() const
{
    const auto texts = lines().filter(QRegularExpression("^TEXT "));
    return texts.isEmpty() ? QString()
                           : QString::fromUtf8(QByteArray::fromPercentEncoding(texts.last().mid(5).toLatin1()));
}

QString TargetWindow::platform() const
{
    const auto platforms = lines().filter(QRegularExpression("^PLATFORM "));
    return platforms.isEmpty() ? QString() : platforms.first().mid(9);
}

} // namespace vocto::e2e
