#include "FaultyProxy.h"
#include "ProgramRig.h"

#include "VoctoKit/base/Files.h"
#include "VoctoKit/data/ModelContainer.h"
#include "VoctoKit/data/SnippetStore.h"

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

TEST_F(SnippetsOnDesktop, ALocalOnlySnippetsNameReachesNoRequest)
{
    addSnippet(sessionOfAnotherDevice(), "Barton Cottage", "a shared text");
    FaultyProxy proxy(servicePort(), 1);
    ASSERT_TRUE(proxy.isListening());
    QProcessEnvironment throughProxy;
    throughProxy.insert("VOCTO_API_ORIGIN", proxy.origin().toString());
    startVocto(throughProxy);
    signIn();
    ASSERT_TRUE(eventually([&] { return storedSnippets() == 1; })) << "the shared snippet never came";
    stopVocto();
    {
        // Made on this computer, as the snippet page's local-only switch makes it.
        auto container = ModelContainer::open(files::dataHome());
        SnippetStore(container.mainContext())
            .insert({.name = "Norland Park", .content = "a private text", .localOnly = true});
    }
    startVocto(throughProxy);

    const Terminal terminal;
    ASSERT_TRUE(eventually([&] { return terminal.isReady(); }));
    EXPECT_TRUE(dictate("alt+space", HotkeyMode::hold, terminal));
    ASSERT_TRUE(eventually([&] { return wasHeard(terminal.text()); }, std::chrono::minutes(3)))
        << terminal.text().toStdString();
    const auto sent = proxy.sentByVocto();
    EXPECT_TRUE(sent.contains("Barton Cottage")) << "the shared snippet's name is a recognition hint";
    EXPECT_FALSE(sent.contains("Norland Park"));
    EXPECT_EQ(storedSnippets(), 2);
}

} // namespace
} // namespace vocto::e2e
