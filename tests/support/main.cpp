#include "support/Testing.h"

#include <QApplication>

#include <unistd.h>

namespace {

/// Gives each test empty XDG folders, and lets the coroutines that it left behind unwind.
class Isolation final : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        m_home.emplace();
        qputenv("XDG_DATA_HOME", m_home->filePath("data").toUtf8());
        qputenv("XDG_CONFIG_HOME", m_home->filePath("config").toUtf8());
        qputenv("XDG_CACHE_HOME", m_home->filePath("cache").toUtf8());
    }

    void OnTestEnd(const testing::TestInfo&) override
    {
        vocto::drainEvents();
        m_home.reset();
    }

    std::optional<QTemporaryDir> m_home;
};

bool selectsDesktopTests()
{
    const auto filter = QString::fromStdString(GTEST_FLAG_GET(filter)).section('-', 0, 0);
    return !GTEST_FLAG_GET(list_tests) && (filter == "*" || filter.contains("OnDesktop"));
}

void restartOnHeadlessDesktop(std::vector<char*> arguments)
{
    std::string script = VOCTO_SOURCE_DIR "/scripts/headless-desktop";
    arguments.insert(arguments.begin(), script.data());
    arguments.push_back(nullptr);
    execv(script.c_str(), arguments.data());
    std::perror(script.c_str());
    std::exit(1);
}

void leaveTheUsersDesktopAlone()
{
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
    qputenv("PULSE_SERVER", "unix:/nonexistent");
}

} // namespace

int main(int argc, char** argv)
{
    // The engines' threading library reads how its workers wait as it is loaded. CTest sets it; a test program that
    // is started by hand starts itself once more with it.
    if (!qEnvironmentVariableIsSet("OMP_WAIT_POLICY")) {
        setenv("OMP_WAIT_POLICY", "PASSIVE", 1);
        execv("/proc/self/exe", argv);
    }
    const std::vector<char*> arguments(argv, argv + argc);
    testing::InitGoogleMock(&argc, argv);

    qputenv("VOCTO_CACHE", VOCTO_CACHE_DIR);
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("QT_QUICK_BACKEND", "software");
    if (!qEnvironmentVariableIsSet("DESKTOP_DIR")) {
        if (selectsDesktopTests())
            restartOnHeadlessDesktop(arguments);
        leaveTheUsersDesktopAlone();
    }

    const QApplication application(argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new Isolation);
    return RUN_ALL_TESTS();
}
