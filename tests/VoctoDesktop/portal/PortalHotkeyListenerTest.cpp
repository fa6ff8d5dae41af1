#include "FakePortal.h"

#include "VoctoDesktop/portal/PortalHotkeyListener.h"
#include "support/FakeClock.h"
#include "support/Testing.h"

#include <QCoreApplication>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QUuid>

#include <linux/input-event-codes.h>

namespace vocto {
namespace {

using testing_portal::Answer;
using testing_portal::FakePortal;
using Trouble = HotkeyListener::Trouble;

const QString shortcutsInterface = "org.freedesktop.portal.GlobalShortcuts";
const KeyCombination altSpace{KEY_SPACE, Modifier::alt};

QVariantMap assigned(const QString& trigger, const QString& id = PortalHotkeyListener::shortcutId)
{
    return {{"shortcuts", QVariant::fromValue(portal::Shortcuts{{id, {{"trigger_description", trigger}}}})}};
}

/// The shortcuts that a call asked for.
portal::Shortcuts askedFor(const QVariant& value)
{
    return portal::shortcutsIn(value);
}

/// One shortcut as Plasma's shortcut service lists it.
struct PlasmaShortcut {
    QString id;
    QString program;
};

QDBusArgument& operator<<(QDBusArgument& argument, const PlasmaShortcut& shortcut)
{
    const QList<int> altSpaceCode{QKeyCombination(Qt::AltModifier, Qt::Key_Space).toCombined()};
    argument.beginStructure();
    argument << shortcut.id << QString("Its name") << shortcut.program + ".desktop" << shortcut.program
             << QString("default") << QString("Default Context") << altSpaceCode << altSpaceCode;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PlasmaShortcut&)
{
    return argument; // NOLINT(bugprone-return-const-ref-from-parameter): the form that QtDBus's streaming takes
}

/// Plasma's shortcut service, on a connection of its own: it tells which shortcuts hold the keys it is asked about.
class FakePlasmaShortcuts final : public QDBusVirtualObject {
public:
    FakePlasmaShortcuts()
    {
        qDBusRegisterMetaType<PlasmaShortcut>();
        qDBusRegisterMetaType<QList<PlasmaShortcut>>();
        auto bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_connection);
        bus.registerVirtualObject("/kglobalaccel", this);
        bus.registerService(m_service);
    }
    ~FakePlasmaShortcuts() override
    {
        QDBusConnection(m_connection).unregisterObject("/kglobalaccel");
        QCoreApplication::removePostedEvents(this);
        QDBusConnection::disconnectFromBus(m_connection);
    }
    QString service() const { return m_service; }
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.member() != "globalShortcutsByKey")
            return false;
        QList<int> keys;
        const auto argument = message.arguments().value(0).value<QDBusArgument>();
        argument.beginStructure();
        argument >> keys;
        argument.endStructure();
        asked.append(keys);
        connection.send(message.createReply(QVariant::fromValue(holders)));
        return true;
    }

    QList<PlasmaShortcut> holders;
    QList<QList<int>> asked;

private:
    QString m_service = "org.vocto.test.k" + QUuid::createUuid().toString(QUuid::Id128);
    QString m_connection = "fake-plasma-" + QUuid::createUuid().toString(QUuid::Id128);
};

class PortalHotkeyListenerOnDesktop : public testing::Test {
protected:
    void SetUp() override { portal::registerTypes(); }

    /// Listens for Alt+Space and waits until the desktop has answered everything.
    void listen()
    {
        ASSERT_EQ(listener.listen(altSpace), HotkeyListener::Outcome::listening);
        ASSERT_TRUE(eventually([&] { return settled(); }));
    }
    bool settled() const { return listener.trouble() != Trouble::none || !listener.assignedTrigger().isEmpty(); }
    void signal(const QString& name, const QString& session, const QString& id = PortalHotkeyListener::shortcutId)
    {
        // Before any session, a path that no session has.
        const QDBusObjectPath path(session.isEmpty() ? "/org/freedesktop/portal/desktop/session/none" : session);
        fake.broadcast(shortcutsInterface, name, {QVariant::fromValue(path), id, qulonglong(0), QVariantMap()});
    }

    FakePortal fake;
    FakePlasmaShortcuts plasma;
    FakeClock clock;
    /// What the desktop says of its key repeat.
    std::optional<bool> keysRepeat;
    PortalHotkeyListener listener{FakePortal::clientBus(), clock, {.answer = 10s, .dialog = 60s, .retry = 0ms},
        [this] { return keysRepeat; }, fake.service(), plasma.service()};
    QSignalSpy presses{&listener, &HotkeyListener::pressed};
    QSignalSpy releases{&listener, &HotkeyListener::released};
};

TEST_F(PortalHotkeyListenerOnDesktop, AsksForAStableShortcutAndHearsOnlyItsOwnSession)
{
    fake.script("CreateSession", {.results = assigned("Alt+Space")});
    listen();
    EXPECT_EQ(listener.trouble(), Trouble::none);
    EXPECT_EQ(listener.assignedTrigger(), "Alt+Space");

    // The shortcut goes into the session's options, where desktops before the bind take it; the desktop already
    // named its key, so nothing opens a dialog or the desktop's settings.
    const auto created = fake.callsOf("CreateSession");
    ASSERT_EQ(created.size(), 1u);
    const auto options = testing_portal::mapOf(created[0].arguments.last());
    EXPECT_EQ(options.value("session_handle_token"), "vocto");
    const auto shortcuts = askedFor(options.value("shortcuts"));
    ASSERT_EQ(shortcuts.size(), 1);
    EXPECT_EQ(shortcuts[0].id, "vocto-dictate");
    EXPECT_EQ(shortcuts[0].properties.value("preferred_trigger"), "ALT+space");
    EXPECT_EQ(shortcuts[0].properties.value("description"), "Hold to dictate");
    EXPECT_TRUE(fake.callsOf("BindShortcuts").empty());

    const auto ours = fake.lastSession();
    const auto theirs = ours + "x";
    // Another program's session, and another shortcut id, go to every client as well.
    signal("Activated", theirs);
    signal("Activated", ours, "something-else");
    signal("Activated", ours);
    signal("Activated", ours); // held: the desktop repeats it
    signal("Deactivated", theirs);
    signal("Deactivated", ours);
    ASSERT_TRUE(eventually([&] { return releases.count() == 1; }));
    drainEvents();
    EXPECT_EQ(presses.count(), 2);
    EXPECT_EQ(releases.count(), 1);
}

TEST_F(PortalHotkeyListenerOnDesktop, DescribesTheShortcutToTheDesktopInTheInterfacesLanguage)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    fake.script("CreateSession", {.results = assigned("Alt+Space")});
    listen();
    const auto created = fake.callsOf("CreateSession");
    ASSERT_EQ(created.size(), 1u);
    const auto shortcuts = askedFor(testing_portal::mapOf(created[0].arguments.last()).value("shortcuts"));
    ASSERT_EQ(shortcuts.size(), 1);
    EXPECT_EQ(shortcuts[0].properties.value("description"), "Утримуйте, щоб диктувати");
}

struct Binding {
    const char* name;
    QVariantMap created;
    QVariantMap listed;
    bool binds;
    QString trigger;
    Trouble trouble;
};

class PortalBindingOnDesktop : public PortalHotkeyListenerOnDesktop, public testing::WithParamInterface<Binding> {};

/// Binding opens the desktop's dialog or settings page: only a shortcut that the desktop never heard of is bound.
TEST_P(PortalBindingOnDesktop, BindsOnlyWhatTheDesktopDoesNotKnow)
{
    fake.script("CreateSession", {.results = GetParam().created});
    fake.script("ListShortcuts", {.results = GetParam().listed});
    fake.script("BindShortcuts", {.results = assigned("Ctrl+Alt+D")});
    bool askedUser = false;
    QObject::connect(&listener, &HotkeyListener::desktopStateChanged, &listener, [&] {
        askedUser = askedUser || listener.askingUser();
        // The desktop asks the user only while it settles our shortcut.
        EXPECT_TRUE(listener.settling() || !listener.askingUser());
    });
    ASSERT_EQ(listener.listen(altSpace), HotkeyListener::Outcome::listening);
    EXPECT_TRUE(listener.settling());
    ASSERT_TRUE(eventually([&] { return settled(); }));
    EXPECT_FALSE(listener.settling());
    EXPECT_FALSE(listener.askingUser());
    EXPECT_EQ(askedUser, GetParam().binds);
    EXPECT_EQ(fake.callsOf("BindShortcuts").size(), GetParam().binds ? 1u : 0u);
    EXPECT_EQ(listener.assignedTrigger(), GetParam().trigger);
    EXPECT_EQ(listener.trouble(), GetParam().trouble);
}

INSTANTIATE_TEST_SUITE_P(, PortalBindingOnDesktop,
    testing::Values(Binding{"KnownFromAnEarlierRun", {}, assigned("F9"), false, "F9", Trouble::none},
        Binding{"NeverHeardOf", {}, {}, true, "Ctrl+Alt+D", Trouble::none},
        Binding{"AnotherProgramsOnly", {}, assigned("F9", "other"), true, "Ctrl+Alt+D", Trouble::none},
        // Known, but the desktop gave it no key (taken by another program, or removed by the user).
        Binding{"KnownWithoutKey", assigned(""), {}, false, "", Trouble::notAssigned}),
    [](const auto& info) { return std::string(info.param.name); });

struct Failure {
    const char* name;
    const char* method;
    Answer answer;
    Trouble trouble;
};

class PortalFailureOnDesktop : public PortalHotkeyListenerOnDesktop, public testing::WithParamInterface<Failure> {};

TEST_P(PortalFailureOnDesktop, TellsWhatWentWrongAndHearsNothing)
{
    fake.script(GetParam().method, GetParam().answer);
    ASSERT_EQ(listener.listen(altSpace), HotkeyListener::Outcome::listening);
    ASSERT_TRUE(eventually([&] { return !fake.callsOf(GetParam().method).empty(); }));
    // A portal that never answers, each time it is asked again: time runs on until the listener gives up. Each wait
    // starts only once the call before was answered, so the clock moves again at every look.
    if (GetParam().answer.kind == Answer::Kind::silent)
        ASSERT_TRUE(eventually([&] {
            clock.advance(61s);
            return settled();
        }));
    ASSERT_TRUE(eventually([&] { return settled(); }));
    EXPECT_EQ(listener.trouble(), GetParam().trouble);
    EXPECT_EQ(listener.assignedTrigger(), "");
    EXPECT_FALSE(listener.settling());
    EXPECT_FALSE(listener.askingUser());

    signal("Activated", fake.lastSession());
    drainEvents();
    EXPECT_EQ(presses.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(, PortalFailureOnDesktop,
    testing::Values(Failure{"CreateSessionFails", "CreateSession", {.kind = Answer::Kind::fail}, Trouble::desktopGone},
        Failure{"CreateSessionNeverAnswers", "CreateSession", {.kind = Answer::Kind::silent}, Trouble::desktopGone},
        Failure{"BindNeverAnswers", "BindShortcuts", {.kind = Answer::Kind::silent}, Trouble::desktopGone},
        Failure{"UserRefusesTheBind", "BindShortcuts", {.code = 1}, Trouble::refused},
        Failure{"BindErs", "BindShortcuts", {.code = 2}, Trouble::desktopGone}),
    [](const auto& info) { return std::string(info.param.name); });

/// GNOME 48 announces the shortcut that it bound, then may answer the bind with a failure: the announced key holds,
/// and the desktop's dialog is not shown again.
TEST_F(PortalHotkeyListenerOnDesktop, ABindAnsweredAsFailedAfterItsShortcutWasAnnouncedHolds)
{
    fake.script("BindShortcuts", {.code = 2, .announced = assigned("Press <Alt>space")});
    listen();
    EXPECT_EQ(listener.trouble(), Trouble::none);
    EXPECT_EQ(listener.assignedTrigger(), "Press <Alt>space");
    EXPECT_EQ(fake.callsOf("BindShortcuts").size(), 1u);
    signal("Activated", fake.lastSession());
    ASSERT_TRUE(eventually([&] { return presses.count() == 1; }));
}

struct Hold {
    const char* name;
    /// What happens, one step after another: "A" the desktop activates our shortcut, "D" it deactivates it, a number
    /// that many milliseconds pass, "R0" and "R1" its key repeat is switched off or on; after the colon, the releases
    /// heard by then.
    const char* steps;
};

class PortalHoldOnDesktop : public PortalHotkeyListenerOnDesktop, public testing::WithParamInterface<Hold> {};

/// The desktop repeats a held shortcut and sends its release; GNOME 48 sends none when Alt goes up before Space, and
/// only its repeats stop.
TEST_P(PortalHoldOnDesktop, EndsWithTheReleaseOrWhenTheRepeatsStop)
{
    fake.script("CreateSession", {.results = assigned("Alt+Space")});
    listen();
    int activations = 0;
    for (const auto& step : QString(GetParam().steps).split(' ')) {
        SCOPED_TRACE(step.toStdString());
        const auto what = step.section(':', 0, 0);
        const auto releasesBy = step.section(':', 1).toInt();
        if (what.startsWith('R')) {
            keysRepeat = what == "R1";
        } else if (what == "A") {
            signal("Activated", fake.lastSession());
            ASSERT_TRUE(eventually([&] { return presses.count() == activations + 1; }));
            ++activations;
        } else if (what == "D") {
            signal("Deactivated", fake.lastSession());
        } else {
            clock.advance(std::chrono::milliseconds(what.toInt()));
        }
        if (releasesBy > releases.count())
            ASSERT_TRUE(eventually([&] { return releases.count() == releasesBy; }));
        drainEvents();
        EXPECT_EQ(releases.count(), releasesBy);
    }
}

INSTANTIATE_TEST_SUITE_P(, PortalHoldOnDesktop,
    testing::Values(Hold{"Released", "A:0 600:0 A:0 40:0 A:0 D:1 3000:1"},
        Hold{"ReleasedBeforeItRepeats", "A:0 300:0 D:1 3000:1"},
        Hold{"RepeatsStopAfterTheyBegan", "A:0 600:0 A:0 40:0 A:0 900:0 200:1 D:1 A:1 D:2"},
        Hold{"NeverRepeated", "A:0 1400:0 200:1 A:1 D:2"},
        Hold{"RepeatsInTime", "A:0 1400:0 A:0 900:0 A:0 900:0 A:0 D:1"},
        // Held longer than the wait for the first repeat, which never came: the desktop repeats late or not at all,
        // and from then on a press lasts until its release.
        Hold{"RepeatsLateOrNever", "A:0 1600:1 D:1 A:1 5000:1 D:2"},
        Hold{"RepeatsLate", "A:0 1600:1 400:1 A:1 30:1 A:1 D:2 A:2 5000:2 D:3"},
        // Where the desktop says that it repeats no keys, a press lasts until its release from the first one on; once
        // key repeat is on again, repeats that stop end a hold again.
        Hold{"KeyRepeatOff", "R0:0 A:0 5000:0 D:1 A:1 5000:1 D:2 R1:2 A:2 1600:3 D:3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PortalHotkeyListenerOnDesktop, AKeyHeldWhenThePortalRestartsIsLetGoAndANewSessionIsAskedFor)
{
    fake.script("CreateSession", {.results = assigned("Alt+Space")});
    listen();
    const auto first = fake.lastSession();
    signal("Activated", first);
    ASSERT_TRUE(eventually([&] { return presses.count() == 1; }));

    fake.restart();
    ASSERT_TRUE(eventually([&] { return releases.count() == 1; })) << "the held key was never let go";
    ASSERT_TRUE(eventually([&] { return fake.lastSession() != first && listener.trouble() == Trouble::none; }));
    // The old session's release, if it came at all, means nothing now.
    signal("Deactivated", first);
    signal("Activated", fake.lastSession());
    ASSERT_TRUE(eventually([&] { return presses.count() == 2; }));
    EXPECT_EQ(releases.count(), 1);
}

TEST_F(PortalHotkeyListenerOnDesktop, AShortcutTakenAwayInTheDesktopsSettingsLetsGoAndSaysSo)
{
    fake.script("CreateSession", {.results = assigned("Alt+Space")});
    listen();
    signal("Activated", fake.lastSession());
    ASSERT_TRUE(eventually([&] { return presses.count() == 1; }));

    fake.broadcast(shortcutsInterface, "ShortcutsChanged",
        {QVariant::fromValue(QDBusObjectPath(fake.lastSession())), assigned("").value("shortcuts")});
    ASSERT_TRUE(eventually([&] { return listener.trouble() == Trouble::notAssigned; }));
    EXPECT_EQ(releases.count(), 1);

    fake.broadcast(shortcutsInterface, "ShortcutsChanged",
        {QVariant::fromValue(QDBusObjectPath(fake.lastSession())), assigned("Meta+D").value("shortcuts")});
    ASSERT_TRUE(eventually([&] { return listener.trouble() == Trouble::none; }));
    EXPECT_EQ(listener.assignedTrigger(), "Meta+D");
}

struct Holding {
    const char* name;
    QList<PlasmaShortcut> holders;
    QString trigger;
    Trouble trouble;
};

class PlasmaShortcutOnDesktop : public PortalHotkeyListenerOnDesktop, public testing::WithParamInterface<Holding> {};

/// Plasma's portal names the key that we asked for even when another program's shortcut holds it and ours has none,
/// as KRunner holds Alt+Space: its shortcut service tells.
TEST_P(PlasmaShortcutOnDesktop, TheKeyIsOursOnlyWhenNoOtherProgramHoldsIt)
{
    plasma.holders = GetParam().holders;
    fake.script("CreateSession", {.results = assigned("Alt+Space")});
    listen();
    EXPECT_EQ(listener.trouble(), GetParam().trouble);
    EXPECT_EQ(listener.assignedTrigger(), GetParam().trigger);
    // Always four keys: the service reads four, and aborts the compositor that it runs in on fewer.
    const QList<QList<int>> altSpaceAlone{{QKeyCombination(Qt::AltModifier, Qt::Key_Space).toCombined(), 0, 0, 0}};
    EXPECT_EQ(plasma.asked, altSpaceAlone);
}

INSTANTIATE_TEST_SUITE_P(, PlasmaShortcutOnDesktop,
    testing::Values(Holding{"AnotherProgram", {{"_launch", "KRunner"}}, "", Trouble::notAssigned},
        Holding{"Ours", {{PortalHotkeyListener::shortcutId, "com.marden.vocto"}}, "Alt+Space", Trouble::none},
        Holding{"OursBesideAnother", {{"_launch", "KRunner"}, {PortalHotkeyListener::shortcutId, "com.marden.vocto"}},
            "Alt+Space", Trouble::none},
        Holding{"NoOne", {}, "Alt+Space", Trouble::none}),
    [](const auto& info) { return std::string(info.param.name); });

/// Where Plasma's shortcut service is not on the bus (GNOME, Hyprland), the portal's word holds.
TEST_F(PortalHotkeyListenerOnDesktop, WithoutPlasmasShortcutServiceThePortalsKeyHolds)
{
    PortalHotkeyListener elsewhere{FakePortal::clientBus(), clock, {.answer = 10s, .dialog = 60s, .retry = 0ms}, {},
        fake.service(), "org.vocto.test.nobody"};
    fake.script("CreateSession", {.results = assigned("Alt+Space")});
    ASSERT_EQ(elsewhere.listen(altSpace), HotkeyListener::Outcome::listening);
    ASSERT_TRUE(eventually([&] { return !elsewhere.assignedTrigger().isEmpty(); }));
    EXPECT_EQ(elsewhere.trouble(), Trouble::none);
    EXPECT_EQ(elsewhere.assignedTrigger(), "Alt+Space");
}

TEST(PortalShortcutSyntax, SpellsTheKeyAsTheDesktopsShortcutsDo)
{
    EXPECT_EQ(PortalHotkeyListener::preferredTrigger(altSpace), "ALT+space");
    EXPECT_EQ(PortalHotkeyListener::preferredTrigger({KEY_D, Modifier::control | Modifier::alt}), "CTRL+ALT+d");
    EXPECT_EQ(PortalHotkeyListener::preferredTrigger({KEY_F9, {}}), "F9");
    EXPECT_EQ(
        PortalHotkeyListener::preferredTrigger({KEY_ENTER, Modifier::super | Modifier::shift}), "SHIFT+LOGO+Return");
}

} // namespace
} // namespace vocto
