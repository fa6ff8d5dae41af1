#include "WaylandRig.h"

#include <linux/input-event-codes.h>

namespace vocto::e2e {
namespace {

/// The lines that Vocto tells a sway user to add, with the program that the test stands in for (see `relay`).
const QString swayBindings = "bindsym --no-repeat Mod1+space exec %binding% press\n"
                             "bindsym --release Mod1+space exec %binding% release";

/// 500 characters of Latin, Cyrillic, Greek, punctuation, tabs, line breaks and emoji, more kinds of them than one
/// keymap holds, the same every time.
QString mixedText()
{
    QList<char32_t> pool;
    for (char32_t character = U'!'; character <= U'~'; ++character)
        pool << character;
    for (char32_t character = U'А'; character <= U'я'; ++character)
        pool << character;
    for (char32_t character = U'α'; character <= U'ω'; ++character)
        pool << character;
    pool << U'ґ' << U'є' << U'і' << U'ї' << U'Ґ' << U'’' << U'«' << U'»' << U'—' << U'é' << U'ß' << U'😀' << U'🎉'
         << U'👍' << U'🚀' << U' ' << U' ' << U'\t' << U'\n';
    QList<char32_t> characters;
    std::uint32_t seed = 20251229;
    while (characters.size() < 499) {
        seed = seed * 1103515245 + 12345;
        characters << pool[qsizetype((seed >> 8) % std::uint32_t(pool.size()))];
    }
    // Ends in a character of its own, not a space that the dictation's spacing could take.
    characters << U'!';
    return QString::fromUcs4(characters.data(), characters.size());
}

/// Vocto on a Wayland desktop that lets no program listen for keys: the user binds the hotkey in the desktop to
/// Vocto's commands, and Vocto types what was said into native and X programs alike.
class WaylandDictationOnDesktop : public WaylandRig {
protected:
    /// Signs in, starts sway with the user's bindings and Vocto on it, and waits until Vocto tells how to bind the
    /// hotkey. Null where sway is not running.
    std::unique_ptr<WaylandDesktop> startOnSway()
    {
        return startOnNewDesktop(Compositor::sway, {"bindsym --release"}, swayBindings);
    }

    /// sway runs here as another user than the test and Vocto, whose commands reach only the same user's Vocto: its
    /// bindings hand their name to the test, which runs the command that the user's binding would.
    int relay(WaylandDesktop& desktop, const QString& binding)
    {
        QStringList bindings;
        EXPECT_TRUE(eventually([&] {
            bindings += desktop.takeBindings();
            return !bindings.isEmpty();
        })) << "sway ran no binding for "
            << binding.toStdString();
        EXPECT_EQ(bindings, QStringList{binding});
        QProcess command;
        command.setProcessEnvironment(desktop.environment());
        command.start(VOCTO_PROGRAM, {"--hotkey-" + binding});
        EXPECT_TRUE(command.waitForFinished(30000));
        return command.exitCode();
    }

    /// Speaks the clip with Alt+Space held, as sway hands it on. The key is held for longer than the clip lasts;
    /// the rest is silence.
    void dictate(WaylandDesktop& desktop, LetGo order = LetGo::inReverse)
    {
        const auto keys = desktop.holdFor({KEY_LEFTALT, KEY_SPACE}, std::chrono::seconds(8), order);
        EXPECT_EQ(relay(desktop, "press"), 0);
        EXPECT_TRUE(eventually([] { return microphoneInUse(); })) << "Vocto never began to listen";
        const Utterance utterance(spokenClip);
        EXPECT_TRUE(eventually([&] { return keys->state() == QProcess::NotRunning; }));
        EXPECT_TRUE(utterance.isOver()) << "the key went up before the clip was over";
        EXPECT_TRUE(utterance.wasSpoken());
        EXPECT_EQ(keys->exitCode(), 0);
        EXPECT_EQ(relay(desktop, "release"), 0);
        EXPECT_TRUE(eventually([] { return !microphoneInUse(); })) << "Vocto never stopped listening";
    }
};

TEST_F(WaylandDictationOnDesktop, OnSwayTheBoundKeyDictatesIntoNativeAndXwaylandPrograms)
{
    // Typed on the virtual keyboard; the paste methods have a test of their own below.
    settings->setPasteMethod(PasteMethod::charInput);
    const auto desktop = startOnSway();
    if (!desktop)
        return;
    // The lines to paste, for the default Alt+Space.
    EXPECT_THAT(printed(), HasText("bindsym --no-repeat Mod1+space exec"));

    for (const auto kind : {TargetWindow::Kind::native, TargetWindow::Kind::xwayland}) {
        SCOPED_TRACE(kind == TargetWindow::Kind::native ? "native" : "Xwayland");
        const TargetWindow target(*desktop, kind, "target");
        ASSERT_TRUE(eventually([&] { return target.hasFocus(); })) << target.journal().toStdString();
        dictate(*desktop);
        EXPECT_TRUE(eventually([&] { return wasHeard(target.text()); }, std::chrono::minutes(3)))
            << target.journal().toStdString() << log();
        EXPECT_FALSE(target.lostFocus()) << target.journal().toStdString();
    }
}

/// Letting go of Alt before Space ends the dictation all the same.
TEST_F(WaylandDictationOnDesktop, OnSwayLettingGoOfTheModifierFirstEndsTheDictation)
{
    const auto desktop = startOnSway();
    if (!desktop)
        return;
    const TargetWindow target(*desktop, TargetWindow::Kind::native, "target");
    ASSERT_TRUE(eventually([&] { return target.hasFocus(); })) << target.journal().toStdString();
    dictate(*desktop, LetGo::inOrder);
    EXPECT_TRUE(eventually([&] { return wasHeard(target.text()); }, std::chrono::minutes(3)))
        << target.journal().toStdString() << log();
}

TEST_F(WaylandDictationOnDesktop, OnSwayOnlyADictationIntoTheSameWindowStartsWithASpace)
{
    // Pasted, each dictation arrives whole, so that what a window held before it is known.
    settings->setPasteMethod(PasteMethod::clipboard);
    const auto desktop = startOnSway();
    if (!desktop)
        return;
    expectSpaceOnlyInTheSameWindow(*desktop, [&](const TargetWindow&) { dictate(*desktop); });
}

/// A snippet named after a word of the clip brings the long text into the dictation.
class WaylandPasteOnDesktop : public WaylandDictationOnDesktop, public testing::WithParamInterface<PasteMethod> {};

TEST_P(WaylandPasteOnDesktop, OnSwayFiveHundredMixedCharactersArriveUnchanged)
{
    const auto text = mixedText();
    settings->setPasteMethod(GetParam());
    addSnippet(sessionOfAnotherDevice(), "young", text);
    const auto desktop = startOnSway();
    if (!desktop)
        return;
    ASSERT_TRUE(eventually([&] { return storedSnippets() == 1; })) << "the snippet never came";

    for (const auto kind : {TargetWindow::Kind::native, TargetWindow::Kind::xwayland}) {
        SCOPED_TRACE(kind == TargetWindow::Kind::native ? "native" : "Xwayland");
        const TargetWindow target(*desktop, kind, "target");
        ASSERT_TRUE(eventually([&] { return target.hasFocus(); })) << target.journal().toStdString();
        dictate(*desktop);
        EXPECT_TRUE(eventually([&] { return target.text().contains(text); }, std::chrono::minutes(3)))
            << target.text().toStdString();
        EXPECT_FALSE(target.lostFocus()) << target.journal().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Methods, WaylandPasteOnDesktop,
    testing::Values(PasteMethod::automatic, PasteMethod::charInput),
    [](const auto& info) { return rawValue(info.param).toStdString(); });

} // namespace
} // namespace vocto::e2e
