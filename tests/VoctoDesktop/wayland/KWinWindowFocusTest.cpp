#include "VoctoDesktop/wayland/KWinWindowFocus.h"
#include "support/Testing.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QFile>
#include <QJSEngine>
#include <QUuid>

namespace vocto {
namespace {

/// KWin's scripting on a connection of its own under a name of its own, recording every call.
class FakeKWin final : public QDBusVirtualObject {
public:
    FakeKWin() { attach(); }
    ~FakeKWin() override { detach(); }

    QString service() const { return m_service; }
    /// Goes off the bus and comes back, as KWin does when it is started again.
    void restart()
    {
        detach();
        attach();
    }
    void refuseScripts() { m_refuses = true; }
    /// KWin 5 keeps a script's object at the top, KWin 6 under its scripting object.
    void setVersion(int version) { m_version = version; }

    struct Call {
        QString method;
        QVariantList arguments;
        QString path;
    };
    QList<Call> callsOf(const QString& method) const
    {
        QList<Call> found;
        for (const auto& call : m_calls)
            if (call.method == method)
                found << call;
        return found;
    }

    /// Reports the active window to `recipient`, as our script in KWin does.
    void report(const QString& recipient, const QString& window, const QString& process) const
    {
        reportFrom(QDBusConnection(m_connection), recipient, window, process);
    }
    static void reportFrom(QDBusConnection bus, const QString& recipient, const QString& window, const QString& process)
    {
        auto call = QDBusMessage::createMethodCall(
            recipient, KWinWindowFocus::objectPath, "com.marden.vocto.WindowFocus", "activated");
        call << window << process;
        bus.send(call);
    }

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        m_calls.push_back({message.member(), message.arguments(), message.path()});
        const auto script = QString(m_version >= 6 ? "/Scripting/Script%1" : "/%1").arg(m_loaded - 1);
        if (message.path() != "/Scripting" && message.path() != script)
            connection.send(message.createErrorReply(QDBusError::UnknownObject, "no such object"));
        else if (message.member() == "loadScript")
            connection.send(message.createReply(m_refuses ? -1 : m_loaded++));
        else if (message.member() == "unloadScript")
            connection.send(message.createReply(m_refuses ? -1 : 0));
        else if (message.member() == "unloadScript")
            connection.send(message.createReply(true));
        else
            connection.send(message.createReply());
        return true;
    }

private:
    void attach()
    {
        m_connection = "fake-kwin-" + QUuid::createUuid().toString(QUuid::Id128);
        auto bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_connection);
        bus.registerVirtualObject("/", this, QDBusConnection::SubPath);
        bus.registerService(m_service);
    }
    void detach()
    {
        QDBusConnection(m_connection).unregisterObject("/", QDBusConnection::UnregisterTree);
        QCoreApplication::removePostedEvents(this);
        QDBusConnection::disconnectFromBus(m_connection);
    }

    QString m_service = "org.vocto.test.kwin" + QUuid::createUuid().toString(QUuid::Id128);
    QString m_connection;
    bool m_refuses = false;
    int m_version = 6;
    int m_loaded = 0;
    QList<Call> m_calls;
};

class KWinWindowFocusOnDesktop : public testing::Test {
protected:
    QDBusConnection bus = QDBusConnection::sessionBus();
    FakeKWin kwin;
};

class KWinVersionOnDesktop : public KWinWindowFocusOnDesktop, public testing::WithParamInterface<int> {};

TEST_P(KWinVersionOnDesktop, LoadsItsScriptIntoKWinAndFollowsWhatKWinReports)
{
    kwin.setVersion(GetParam());
    const LogCapture log;
    auto focus = KWinWindowFocus::load(bus, kwin.service());
    ASSERT_TRUE(focus);
    ASSERT_TRUE(eventually([&] { return log.text().contains("KWin tells us its active window"); }))
        << log.text().toStdString();
    const auto ran = kwin.callsOf("run");
    ASSERT_FALSE(ran.isEmpty());
    EXPECT_EQ(ran.back().path, GetParam() >= 6 ? "/Scripting/Script0" : "/0");
    // One of an earlier run of ours goes first: KWin takes no second script of the same name.
    EXPECT_EQ(kwin.callsOf("unloadScript").size(), 1);
    const auto loaded = kwin.callsOf("loadScript");
    ASSERT_EQ(loaded.size(), 1);
    EXPECT_EQ(loaded[0].arguments.value(1).toString(), "vocto-window-focus");
    QFile script(loaded[0].arguments.value(0).toString());
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(script.readAll()), KWinWindowFocus::script(bus.baseService()));
    EXPECT_EQ(focus->focusedWindow(), std::nullopt) << "KWin has not said yet";

    const auto reported = [&](const QString& window, const QString& process) {
        const auto before = focus->focusedWindow();
        kwin.report(bus.baseService(), window, process);
        EXPECT_TRUE(eventually([&] { return focus->focusedWindow() != before; }));
        return focus->focusedWindow();
    };
    const auto first = reported("{0866f407-dff6-4817-a5e9-bf80c2c706e2}", "8167");
    const auto second = reported("{1c2d7a11-0000-4817-a5e9-bf80c2c706e2}", "8167");
    EXPECT_NE(first, second) << "two windows of one program";
    EXPECT_TRUE(first && second);
    EXPECT_EQ(reported("{0866f407-dff6-4817-a5e9-bf80c2c706e2}", "8167"), first);
    // No window active is a place of its own.
    const auto none = reported("", "");
    EXPECT_TRUE(none && none != first && none != second);

    focus.reset();
    EXPECT_TRUE(eventually([&] { return kwin.callsOf("unloadScript").size() == 2; }))
        << "the script stays in KWin after we end";
}

INSTANTIATE_TEST_SUITE_P(, KWinVersionOnDesktop, testing::Values(5, 6),
    [](const auto& info) { return "KWin" + std::to_string(info.param); });

TEST_F(KWinWindowFocusOnDesktop, HearsOnlyKWin)
{
    const auto focus = KWinWindowFocus::load(bus, kwin.service());
    ASSERT_TRUE(focus);
    kwin.report(bus.baseService(), "{0866f407-dff6-4817-a5e9-bf80c2c706e2}", "8167");
    ASSERT_TRUE(eventually([&] { return focus->focusedWindow().has_value(); }));
    const auto fromKWin = focus->focusedWindow();

    const QString name = "another-program";
    {
        const LogCapture log;
        auto other = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
        FakeKWin::reportFrom(other, bus.baseService(), "{99999999-0000-4817-a5e9-bf80c2c706e2}", "1");
        ASSERT_TRUE(eventually([&] { return log.text().contains("is ignored"); }));
    }
    QDBusConnection::disconnectFromBus(name);
    EXPECT_EQ(focus->focusedWindow(), fromKWin);
}

TEST_F(KWinWindowFocusOnDesktop, LoadsItsScriptAgainWhenKWinComesBack)
{
    const auto focus = KWinWindowFocus::load(bus, kwin.service());
    ASSERT_TRUE(focus);
    ASSERT_TRUE(eventually([&] { return kwin.callsOf("run").size() == 1; }));
    kwin.report(bus.baseService(), "{0866f407-dff6-4817-a5e9-bf80c2c706e2}", "8167");
    ASSERT_TRUE(eventually([&] { return focus->focusedWindow().has_value(); }));

    kwin.restart();
    ASSERT_TRUE(eventually([&] { return kwin.callsOf("run").size() == 2; }));
    EXPECT_EQ(kwin.callsOf("loadScript").size(), 2);
    EXPECT_EQ(focus->focusedWindow(), std::nullopt) << "a window of the KWin that went";
}

TEST_F(KWinWindowFocusOnDesktop, NamesNoWindowWhenKWinRefusesTheScript)
{
    kwin.refuseScripts();
    const LogCapture log;
    const auto focus = KWinWindowFocus::load(bus, kwin.service());
    ASSERT_TRUE(focus);
    ASSERT_TRUE(eventually([&] { return log.text().contains("KWin did not take the script"); }));
    drainEvents();
    EXPECT_TRUE(kwin.callsOf("run").isEmpty());
    EXPECT_EQ(focus->focusedWindow(), std::nullopt);
}

/// The script in a script engine, with a workspace and a bus as KWin gives them, by the names of either version.
struct KWinNames {
    const char* name;
    const char* activated;
    const char* active;
};

class KWinFocusScript : public testing::TestWithParam<KWinNames> {};

TEST_P(KWinFocusScript, ReportsTheActiveWindowAtOnceAndAtEachActivation)
{
    QJSEngine engine;
    const auto set = [&](const QString& code) {
        const auto result = engine.evaluate(code);
        ASSERT_FALSE(result.isError()) << result.toString().toStdString();
    };
    set(QString(R"(
        var calls = [];
        function callDBus() { calls.push(Array.prototype.slice.call(arguments).join("|")); }
        var handlers = [];
        var workspace = { %1: { connect: function (handler) { handlers.push(handler); } },
                          %2: { internalId: "{a}", pid: 41 } };
        function activate(window) { handlers.forEach(function (handler) { handler(window); }); }
    )")
            .arg(GetParam().activated, GetParam().active));
    set(KWinWindowFocus::script(":1.42"));
    set(R"(activate({ internalId: "{b}", pid: 7 }); activate(null);)");
    const auto path = QString(":1.42|/com/marden/vocto/WindowFocus|com.marden.vocto.WindowFocus|activated|");
    EXPECT_EQ(engine.evaluate("calls").toVariant().toStringList(),
        QStringList({path + "{a}|41", path + "{b}|7", path + "|"}));
}

INSTANTIATE_TEST_SUITE_P(, KWinFocusScript,
    testing::Values(
        KWinNames{"KWin5", "clientActivated", "activeClient"}, KWinNames{"KWin6", "windowActivated", "activeWindow"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vocto
