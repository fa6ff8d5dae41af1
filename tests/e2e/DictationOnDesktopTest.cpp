#include "ProgramRig.h"
#include "ScreenText.h"

namespace vocto::e2e {
namespace {

struct Hotkey {
    const char* name;
    HotkeyMode mode;
    int keyCode;
    quint64 modifiers;
    /// What the user presses, by X key names.
    QString keys;
};

/// Speech through the desktop's microphone into a terminal, on the service's speech model.
class DictationOnDesktop : public ProgramRig, public testing::WithParamInterface<Hotkey> {};

TEST_P(DictationOnDesktop, TheWordsSpokenArriveInTheProgramInFront)
{
    settings->setHotkeyMode(GetParam().mode);
    settings->setHotkeyKeyCode(GetParam().keyCode);
    settings->setHotkeyModifiers(GetParam().modifiers);
    startVocto();
    signIn();
    const Terminal terminal;
    ASSERT_TRUE(eventually([&] { return terminal.isReady(); }));

    EXPECT_TRUE(dictate(GetParam().keys, GetParam().mode, terminal)) << "the focus left the terminal";
    EXPECT_TRUE(eventually([&] { return wasHeard(terminal.text()); })) << terminal.text().toStdString();
    EXPECT_TRUE(terminal.hasFocus());
}

INSTANTIATE_TEST_SUITE_P(Hotkeys, DictationOnDesktop,
    testing::Values(Hotkey{"HeldAltSpace", HotkeyMode::hold, 49, 0x80000, "alt+space"},
        Hotkey{"ToggledAltSpace", HotkeyMode::toggle, 49, 0x80000, "alt+space"},
        Hotkey{"HeldRightAlt", HotkeyMode::hold, 61, 0, "Alt_R"}),
    [](const auto& info) { return std::string(info.param.name); });

/// One dictation after another, as a user speaks sentence by sentence.
class SpacingOnDesktop : public ProgramRig {};

TEST_F(SpacingOnDesktop, ASpaceKeepsDictationsInARowApartButNotTheFirstIntoAWindow)
{
    startVocto();
    signIn();
    const Terminal terminal;
    ASSERT_TRUE(eventually([&] { return terminal.isReady(); }));
    EXPECT_TRUE(dictate("alt+space", HotkeyMode::hold, terminal));
    ASSERT_TRUE(eventually([&] { return storedHistory().size() == 1 && wasHeard(terminal.text()); }))
        << terminal.text().toStdString();
    const auto first = terminal.text();

    EXPECT_TRUE(dictate("alt+space", HotkeyMode::hold, terminal));
    const auto second = [&] { return terminal.text().mid(first.size() + 1); };
    ASSERT_TRUE(eventually([&] { return storedHistory().size() == 2 && wasHeard(second()); }))
        << terminal.text().toStdString();
    EXPECT_EQ(terminal.text().mid(first.size(), 1), " ") << terminal.text().toStdString();
    EXPECT_FALSE(first.front().isSpace() || second().front().isSpace()) << terminal.text().toStdString();

    const Terminal another;
    ASSERT_TRUE(eventually([&] { return another.isReady(); }));
    EXPECT_TRUE(dictate("alt+space", HotkeyMode::hold, another));
    ASSERT_TRUE(eventually([&] { return storedHistory().size() == 3 && wasHeard(another.text()); }))
        << another.text().toStdString();
    EXPECT_FALSE(another.text().front().isSpace()) << another.text().toStdString();
}

/// A dictation that fails says why where the user is looking.
class FailedDictationOnDesktop : public ProgramRig {};

TEST_F(FailedDictationOnDesktop, TheEnginesMessageShowsInTheOverlay)
{
    startVocto();
    signIn();
    const Terminal terminal;
    ASSERT_TRUE(eventually([&] { return terminal.isReady(); }));
    keyDown("alt+space");
    ASSERT_TRUE(eventually([&] { return overlayShown(); }));
    keyUp("alt+space");
    QString shown;
    EXPECT_TRUE(eventually([&] {
        shown = textOfOverlay();
        return shown.contains("too short", Qt::CaseInsensitive);
    })) << shown.toStdString();
    EXPECT_TRUE(eventually([&] { return !overlayShown(); })) << "it goes a moment later";
    EXPECT_EQ(terminal.text(), "");
}

/// The dashboard left open in the window behind the program that the user dictates into.
class OpenDashboardOnDesktop : public ProgramRig {};

TEST_F(OpenDashboardOnDesktop, ShowsTheFiguresOfADictationOnceItIsDone)
{
    startVocto();
    signIn();
    openPage(sidebarPages[1]);
    QString shown;
    // "No dictations today" in place of the figures. The text is read off the screen, where a word's first letter
    // beside a symbol may come out in either case.
    const auto showsSessions = [&] { return shown.contains("sessions", Qt::CaseInsensitive); };
    ASSERT_TRUE(eventually([&] {
        shown = textShownIn("Vocto");
        return shown.contains("ictations today") && !showsSessions();
    })) << shown.toStdString();
    const Terminal terminal;
    ASSERT_TRUE(eventually([&] { return terminal.isReady(); }));
    EXPECT_TRUE(dictate("alt+space", HotkeyMode::hold, terminal));
    ASSERT_TRUE(eventually([&] { return wasHeard(terminal.text()); })) << terminal.text().toStdString();
    EXPECT_TRUE(eventually([&] {
        shown = textShownIn("Vocto");
        return showsSessions() && !shown.contains("ictations today");
    })) << shown.toStdString();
}

/// A snippet named after a word of the clip brings the long text into the dictation.
class PasteOnDesktop : public ProgramRig, public testing::WithParamInterface<PasteMethod> {};

TEST_P(PasteOnDesktop, FiveHundredMixedCharactersArriveUnchanged)
{
    const auto text = mixedText();
    settings->setPasteMethod(GetParam());
    addSnippet(sessionOfAnotherDevice(), "young", text);
    startVocto();
    signIn();
    ASSERT_TRUE(eventually([&] { return storedSnippets() == 1; })) << "the snippet never came";
    const Terminal terminal;
    ASSERT_TRUE(eventually([&] { return terminal.isReady(); }));

    EXPECT_TRUE(dictate("alt+space", HotkeyMode::hold, terminal)) << "the focus left the terminal";
    EXPECT_TRUE(eventually([&] { return terminal.text().contains(text); })) << terminal.text().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Methods, PasteOnDesktop,
    testing::Values(PasteMethod::automatic, PasteMethod::clipboard, PasteMethod::keystroke, PasteMethod::charInput),
    [](const auto& info) { return rawValue(info.param).toStdString(); });

/// Vocto started anew, and started while it runs.
class RestartOnDesktop : public ProgramRig {};

TEST_F(RestartOnDesktop, TheUserStaysSignedInAndTheHistoryStays)
{
    startVocto();
    signIn();
    {
        const Terminal terminal;
        ASSERT_TRUE(eventually([&] { return terminal.isReady(); }));
        EXPECT_TRUE(dictate("alt+space", HotkeyMode::hold, terminal));
        ASSERT_TRUE(eventually([&] { return wasHeard(terminal.text()); })) << terminal.text().toStdString();
    }
    ASSERT_TRUE(eventually([&] { return storedHistory().size() == 1; }));
    const auto first = storedHistory();
    stopVocto();

    startVocto();
    const Terminal terminal;
    ASSERT_TRUE(eventually([&] { return terminal.isReady(); }));
    EXPECT_TRUE(dictate("alt+space", HotkeyMode::hold, terminal));
    EXPECT_TRUE(eventually([&] { return wasHeard(terminal.text()); })) << terminal.text().toStdString();
    EXPECT_EQ(browserPages(), 1) << "Vocto asked for a sign-in again";
    ASSERT_TRUE(eventually([&] { return storedHistory().size() == 2; }));
    EXPECT_EQ(storedHistory().front(), first.front());
    stopVocto();
}

TEST_F(RestartOnDesktop, ASecondStartBringsTheFirstForward)
{
    startVocto();
    const auto windows = windowsNamed("Vocto");
    ASSERT_EQ(windows.size(), 1);
    {
        const Terminal terminal;
        ASSERT_TRUE(eventually([&] { return terminal.isReady(); }));
        EXPECT_EQ(startAgain(), 0);
        EXPECT_TRUE(eventually([&] { return focusedTitle() == "Vocto"; })) << focusedTitle().toStdString();
        EXPECT_EQ(windowsNamed("Vocto"), windows);
    }

    // With its window closed, Vocto still runs in the tray; starting it again opens the window.
    ASSERT_TRUE(eventually([&] { return focusedTitle() == "Vocto"; }));
    tap("super+F4");
    ASSERT_TRUE(eventually([&] { return windowsNamed("Vocto").isEmpty(); }));
    EXPECT_EQ(startAgain(), 0);
    EXPECT_TRUE(eventually([&] { return focusedTitle() == "Vocto"; })) << focusedTitle().toStdString();
    EXPECT_EQ(vocto.state(), QProcess::Running);
}

} // namespace
} // namespace vocto::e2e
