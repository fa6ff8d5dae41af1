#include "ProgramRig.h"

namespace vocto::e2e {
namespace {

/// The snippets page of the running program, operated as the user would, and a dictation after it.
class SnippetsOnDesktop : public ProgramRig {};

TEST_F(SnippetsOnDesktop, ASnippetAddedThroughItsPageExpandsInTheNextDictation)
{
    startVocto();
    signIn();
    openPage(sidebarPages.at(4));
    // The page's Add button, right of its title; the sheet opens with the focus in the name.
    clickFromTopRight(72, 64);
    // Named after a word of the clip.
    run("xdotool", {"type", "--delay", "30", "young"});
    tap("Tab");
    run("xdotool", {"type", "--delay", "30", "cheerful fellow"});
    tap("ctrl+Return");
    ASSERT_TRUE(eventually([&] { return storedSnippets() == 1; })) << "no snippet kept";

    const Terminal terminal;
    ASSERT_TRUE(eventually([&] { return terminal.isReady(); }));
    EXPECT_TRUE(dictate("alt+space", HotkeyMode::hold, terminal)) << "the focus left the terminal";
    EXPECT_TRUE(eventually([&] { return terminal.text().contains("cheerful fellow"); }))
        << terminal.text().toStdString();
    EXPECT_FALSE(terminal.text().contains("young", Qt::CaseInsensitive)) << terminal.text().toStdString();
}

} // namespace
} // namespace vocto::e2e
