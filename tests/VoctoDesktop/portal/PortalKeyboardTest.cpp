#include "FakePortal.h"

#include "VoctoDesktop/portal/PortalKeyboard.h"
#include "support/FakeClock.h"
#include "support/Testing.h"

#include <QDBusObjectPath>
#include <QSignalSpy>

#include <linux/input-event-codes.h>

namespace vocto {
namespace {

using testing_portal::Answer;
using testing_portal::FakePortal;
using State = PortalKeyboard::State;

class NoHotkey final : public HotkeyListener {
public:
    Outcome listen(KeyCombination) override { return Outcome::listening; }
    Outcome watchModifierKey(int) override { return Outcome::listening; }
    void stop() override {}
    void press() { Q_EMIT pressed(); }
    void release() { Q_EMIT released(); }
};

class RecordingClipboard final : public Clipboard {
public:
    void setText(const QString& text) override { texts << text; }
    QStringList texts;
};

class PortalKeyboardOnDesktop : public testing::Test {
protected:
    /// The keys that reached the desktop, as "+29" for down and "-29" for up.
    QStringList keys() const
    {
        QStringList sent;
        for (const auto& call : fake.callsOf("NotifyKeyboardKeycode"))
            sent << QString("%1%2")
                        .arg(call.arguments.value(3).toUInt() ? '+' : '-')
                        .arg(call.arguments.value(2).toInt());
        return sent;
    }
    /// Opens the session and lets the warm-up pass.
    void open()
    {
        keyboard.open();
        ASSERT_TRUE(eventually([&] { return keys().size() == 2 || keyboard.state() != State::opening; }));
        drainEvents();
        clock.advance(300ms);
        ASSERT_TRUE(eventually([&] { return keyboard.state() != State::opening; }));
    }

    FakePortal fake;
    FakeClock clock;
    NoHotkey hotkey;
    RecordingClipboard clipboard;
    PortalKeyboard keyboard{FakePortal::clientBus(), clock, clipboard, hotkey,
        {.answer = 10s, .consent = 60s, .warmUp = 300ms, .release = 3s, .retry = 0ms}, fake.service()};
    QSignalSpy leftToUser{&keyboard, &PortalKeyboard::pasteLeftToUser};
};

TEST_F(PortalKeyboardOnDesktop, AsksForAKeyboardOnceAndPressesThePasteKeyAfterAWarmUp)
{
    fake.script("Start", {.results = {{"devices", uint(1)}}});
    open();
    ASSERT_EQ(keyboard.state(), State::ready);
    const auto selected = fake.callsOf("SelectDevices");
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(testing_portal::mapOf(selected[0].arguments.last()).value("types").toUInt(), 1u);
    // The first key of a new keyboard may be lost: it is one that types nothing.
    EXPECT_EQ(keys(), QStringList({"+42", "-42"}));

    keyboard.press({KEY_INSERT, Modifier::shift});
    ASSERT_TRUE(eventually([&] { return keys().size() == 6; }));
    EXPECT_EQ(keys().mid(2), QStringList({"+42", "+110", "-110", "-42"}));

    // Any way of typing goes by the clipboard, which keeps characters that the layout lacks.
    await(keyboard.type("Ґанок 👋", KeyboardOutput::Typing::characters));
    EXPECT_EQ(clipboard.texts, QStringList({"Ґанок 👋"}));
    ASSERT_TRUE(eventually([&] { return keys().size() == 10; }));

    keyboard.open();
    drainEvents();
    EXPECT_EQ(fake.callsOf("Start").size(), 1u);
    EXPECT_EQ(leftToUser.count(), 0);
}

TEST_F(PortalKeyboardOnDesktop, SendsEachKeyOnlyOnceTheDesktopTookTheOneBefore)
{
    fake.script("Start", {.results = {{"devices", uint(1)}}});
    open();
    fake.script("NotifyKeyboardKeycode", {.kind = Answer::Kind::silent});
    keyboard.press({KEY_INSERT, Modifier::shift});
    // A portal that passes calls on from several threads could let a release overtake its press.
    const QStringList paste{"+42", "+110", "-110", "-42"};
    for (qsizetype taken = 0; taken < paste.size(); ++taken) {
        ASSERT_TRUE(eventually([&] { return keys().size() == 3 + taken; })) << keys().join(' ').toStdString();
        drainEvents();
        EXPECT_EQ(keys().size(), 3 + taken) << "a key went before the desktop took the one before it";
        fake.answerHeld();
    }
    EXPECT_EQ(keys().mid(2), paste);
    EXPECT_EQ(keyboard.state(), State::ready);
}

struct Refusal {
    const char* name;
    const char* method;
    Answer answer;
    State state;
};

class PortalKeyboardRefusalOnDesktop : public PortalKeyboardOnDesktop, public testing::WithParamInterface<Refusal> {};

TEST_P(PortalKeyboardRefusalOnDesktop, LeavesTheTextToTheUserAndDoesNotAskAgain)
{
    fake.script("Start", {.results = {{"devices", uint(1)}}});
    fake.script(GetParam().method, GetParam().answer);
    keyboard.open();
    ASSERT_TRUE(eventually([&] { return !fake.callsOf(GetParam().method).empty(); }));
    // A portal that never answers, each time it is asked again: time runs on until the keyboard gives up. Each wait
    // starts only once the call before was answered, so the clock moves again at every look.
    if (GetParam().answer.kind == Answer::Kind::silent)
        ASSERT_TRUE(eventually([&] {
            clock.advance(61s);
            return keyboard.state() != State::opening;
        }));
    ASSERT_TRUE(eventually([&] { return keyboard.state() != State::opening; }));
    EXPECT_EQ(keyboard.state(), GetParam().state);

    keyboard.press({KEY_INSERT, Modifier::shift});
    EXPECT_EQ(leftToUser.count(), 1);
    keyboard.open();
    drainEvents();
    if (GetParam().state == State::refused)
        EXPECT_EQ(fake.callsOf("Start").size(), 1u) << "asked again";
    // A keyboard that was not refused is asked for again, of a portal that still never answers: the asking ends
    // before the test does, or its waits would outlive the keyboard.
    if (GetParam().answer.kind == Answer::Kind::silent)
        ASSERT_TRUE(eventually([&] {
            clock.advance(61s);
            return keyboard.state() != State::opening;
        }));
    EXPECT_TRUE(keys().filter("110").isEmpty()) << keys().join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(, PortalKeyboardRefusalOnDesktop,
    testing::Values(Refusal{"UserCancelsTheDialog", "Start", {.code = 1}, State::refused},
        Refusal{"UserGivesNoKeyboard", "Start", {.results = {{"devices", uint(0)}}}, State::refused},
        Refusal{"DialogNeverAnswered", "Start", {.kind = Answer::Kind::silent}, State::unavailable},
        Refusal{"NoSuchPortal", "CreateSession", {.kind = Answer::Kind::fail}, State::unavailable}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PortalKeyboardOnDesktop, AFailingPortalIsAskedAgainAtLongerAndLongerPausesForFifteenSeconds)
{
    // At login the portal may take its name seconds before it offers its interfaces.
    PortalKeyboard starting{FakePortal::clientBus(), clock, clipboard, hotkey,
        {.answer = 10s, .consent = 60s, .warmUp = 300ms, .release = 3s, .retry = 1s}, fake.service()};
    fake.script("CreateSession", {.kind = Answer::Kind::fail});
    starting.open();
    for (const auto pause : {1s, 2s, 4s, 8s}) {
        ASSERT_TRUE(eventually([&] { return clock.hasTimerIn(pause); })) << pause.count();
        const auto asked = fake.callsOf("CreateSession").size();
        clock.advance(pause - 1ms);
        drainEvents();
        EXPECT_EQ(fake.callsOf("CreateSession").size(), asked) << "asked again before " << pause.count() << " s";
        clock.advance(1ms);
        ASSERT_TRUE(eventually([&] { return fake.callsOf("CreateSession").size() == asked + 1; }));
    }
    ASSERT_TRUE(eventually([&] { return starting.state() == State::unavailable; }));
    EXPECT_EQ(fake.callsOf("CreateSession").size(), 5u);
}

TEST_F(PortalKeyboardOnDesktop, APermissionWithdrawnInMidRunPressesNothingMore)
{
    fake.script("Start", {.results = {{"devices", uint(1)}}});
    open();
    ASSERT_EQ(keyboard.state(), State::ready);
    fake.closeSession(fake.lastSession());
    ASSERT_TRUE(eventually([&] { return keyboard.state() == State::revoked; }));

    keyboard.press({KEY_INSERT, Modifier::shift});
    keyboard.open();
    drainEvents();
    EXPECT_EQ(leftToUser.count(), 1);
    EXPECT_EQ(keys(), QStringList({"+42", "-42"}));
    EXPECT_EQ(fake.callsOf("Start").size(), 1u);
}

TEST_F(PortalKeyboardOnDesktop, AKeyTheDesktopRejectsLeavesTheTextToTheUser)
{
    fake.script("Start", {.results = {{"devices", uint(1)}}});
    open();
    fake.script("NotifyKeyboardKeycode", {.kind = Answer::Kind::fail});
    keyboard.press({KEY_INSERT, Modifier::shift});
    ASSERT_TRUE(eventually([&] { return keyboard.state() == State::revoked; }));
    EXPECT_EQ(leftToUser.count(), 1) << "one paste, told once";
}

TEST_F(PortalKeyboardOnDesktop, AfterThePortalRestartsTheNextPasteAsksAnewAndThisTextWaitsOnTheClipboard)
{
    fake.script("Start", {.results = {{"devices", uint(1)}}});
    open();
    fake.restart();
    ASSERT_TRUE(eventually([&] { return keyboard.state() == State::closed; }));

    keyboard.press({KEY_INSERT, Modifier::shift});
    EXPECT_EQ(leftToUser.count(), 1);
    // The new keyboard's warm-up, then its pause.
    ASSERT_TRUE(eventually([&] { return keys().size() == 4; }));
    clock.advance(300ms);
    ASSERT_TRUE(eventually([&] { return keyboard.state() == State::ready; }));
    EXPECT_TRUE(keys().filter("110").isEmpty()) << "the waiting text was pasted after the desktop's question";
}

TEST_F(PortalKeyboardOnDesktop, WaitsForTheHotkeyToGoUpBeforePasting)
{
    hotkey.press();
    auto released = keyboard.awaitRelease({KEY_SPACE});
    drainEvents();
    EXPECT_FALSE(released.isReady());
    hotkey.release();
    EXPECT_TRUE(eventually([&] { return released.isReady(); }));

    // A release that never comes holds nothing up for long.
    hotkey.press();
    auto stuck = keyboard.awaitRelease({KEY_SPACE});
    drainEvents();
    clock.advance(3s);
    EXPECT_TRUE(eventually([&] { return stuck.isReady(); }));
}

} // namespace
} // namespace vocto
