#include "ProgramRig.h"

#include "support/WordErrorRate.h"

namespace vocto::e2e {
namespace {

/// The dictionary page of the running program, operated as the user would, and a dictation after it.
class DictionaryOnDesktop : public ProgramRig {};

TEST_F(DictionaryOnDesktop, ARuleAddedThroughItsPageChangesTheNextDictation)
{
    startVocto();
    signIn();
    openPage(sidebarPages.at(3));
    // The page's Add button, right of its title; the sheet opens with the focus in its text, and choosing the kind of
    // entry gives it back to the text.
    clickFromTopRight(72, 64);
    tap("shift+Tab");
    tap("space");
    run("xdotool", {"type", "--delay", "30", "young man | young men"});
    tap("Tab");
    run("xdotool", {"type", "--delay", "30", "fellow"});
    tap("Return");
    ASSERT_TRUE(eventually([&] { return storedRules() == QStringList{"young man | young men"}; })) << "no rule kept";

    const Terminal terminal;
    ASSERT_TRUE(eventually([&] { return terminal.isReady(); }));
    EXPECT_TRUE(dictate("alt+space", HotkeyMode::hold, terminal)) << "the focus left the terminal";
    const QString expected = "he was not an ill disposed fellow";
    EXPECT_TRUE(eventually([&] { return wordErrorRate(expected, terminal.text()) <= 0.25; }))
        << terminal.text().toStdString();
    EXPECT_FALSE(terminal.text().contains("young", Qt::CaseInsensitive)) << terminal.text().toStdString();
}

} // namespace
} // namespace vocto::e2e
