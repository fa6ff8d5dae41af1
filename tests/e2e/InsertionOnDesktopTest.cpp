#include "ProgramRig.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

#include <unistd.h>

namespace vocto::e2e {
namespace {

/// What people dictate besides words: ASCII punctuation, Ukrainian and German letters, emoji of several code points,
/// curly quotes, six line breaks and three tabs; 371 UTF-16 units.
const QString richText =
    QString::fromUtf8("Meeting notes, 100% ready: \"ill\" cases & odd ones (a+b=c; x<y>z)!\n"
                      "\tUkrainian: і ї є ґ — Київ, їжак, єнот, ґанок; German: ä ß, Straße.\n"
                      "Emoji: 😀 🇺🇦 👩‍💻 👍🏽 ❤️ — “curly” and ‘single’ quotes.\n"
                      "\tPath: C:\\temp\\file.txt; https://example.org/?q=1#top ~ `code` ^ | [ ] { } @ $.\n"
                      "Letters aabbcc, digits 1100 2200: keep \"11\" and 'll'.\n"
                      "\tEnd; thank you... Is 3/4 > 2/3? Yes*\n"
                      "Done.");

void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
}

/// A program of the desktop with a text field that has the focus once it is up, started with settings of its own that
/// turn off what it would change in typed text by itself (automatic indentation and correction).
class TextProgram {
public:
    enum class Kind {
        firefox,
        chromium,
        qtEditor,
        qt6Field,
        gtkEditor,
        gtk3Editor,
        writer,
        xfceTerminal,
        konsole,
        vim
    };

    TextProgram(Kind kind, const QString& folder)
        : m_kind(kind)
        , m_file(folder + "/received")
    {
        auto environment = QProcessEnvironment::systemEnvironment();
        // A terminal whose shell writes every character it gets to a file, as typed, with nothing echoed.
        const auto recorder = QString("stty -icanon -echo && exec cat > '%1'").arg(m_file);
        switch (kind) {
        case Kind::firefox:
            writeFile(folder + "/field.html",
                "<!doctype html><title>vocto-field</title><textarea autofocus rows=20 cols=80></textarea>");
            writeFile(folder + "/firefox/user.js",
                "user_pref(\"browser.shell.checkDefaultBrowser\", false);\n"
                "user_pref(\"browser.aboutwelcome.enabled\", false);\n"
                "user_pref(\"datareporting.policy.dataSubmissionEnabled\", false);\n"
                "user_pref(\"browser.startup.homepage_override.mstone\", \"ignore\");\n"
                "user_pref(\"toolkit.telemetry.reportingpolicy.firstRun\", false);\n");
            m_title = "vocto-field";
            m_process.setProgram("firefox-esr");
            m_process.setArguments({"--new-instance", "--no-remote", "--profile", folder + "/firefox",
                "file://" + folder + "/field.html"});
            break;
        case Kind::chromium:
            writeFile(folder + "/field.html",
                "<!doctype html><title>vocto-field</title><textarea autofocus rows=20 cols=80></textarea>");
            m_title = "vocto-field";
            m_process.setProgram("chromium");
            m_process.setArguments(
                {"--user-data-dir=" + folder + "/chromium", "--no-first-run", "--no-default-browser-check",
                    "--password-store=basic", "--disable-gpu", "file://" + folder + "/field.html"});
            // Its sandbox refuses to start for the superuser, as tests often run.
            if (geteuid() == 0)
                m_process.setArguments(m_process.arguments() << "--no-sandbox");
            break;
        case Kind::qt6Field:
            // No Qt 6 editor comes without settings that change typed text: our own plain Qt 6 text area.
            environment.insert("QT_QPA_PLATFORM", "xcb");
            m_title = "qt6-field";
            m_process.setProgram(VOCTO_WAYLAND_PROBE);
            m_process.setArguments({m_title, folder + "/qt6-field.log"});
            break;
        case Kind::qtEditor:
            writeFile(folder + "/qt-field.txt", "");
            writeFile(folder + "/config/featherpad/fp.conf", "[text]\nnoIndent=true\n");
            environment.insert("XDG_CONFIG_HOME", folder + "/config");
            m_title = "qt-field.txt";
            m_process.setProgram("featherpad");
            m_process.setArguments({folder + "/qt-field.txt"});
            break;
        case Kind::gtkEditor:
            writeFile(folder + "/gtk-field.txt", "");
            writeFile(folder + "/config/glib-2.0/settings/keyfile",
                "[org/gnome/TextEditor]\nauto-indent=false\nrestore-session=false\nspellcheck=false\n");
            environment.insert("GSETTINGS_BACKEND", "keyfile");
            environment.insert("XDG_CONFIG_HOME", folder + "/config");
            m_title = "gtk-field.txt";
            m_process.setProgram("gnome-text-editor");
            m_process.setArguments({"--standalone", folder + "/gtk-field.txt"});
            break;
        case Kind::gtk3Editor:
            writeFile(folder + "/gtk3-field.txt", "");
            environment.insert("GSETTINGS_BACKEND", "keyfile");
            environment.insert("XDG_CONFIG_HOME", folder + "/config");
            m_title = "gtk3-field.txt";
            m_process.setProgram("mousepad");
            m_process.setArguments({"--disable-server", folder + "/gtk3-field.txt"});
            break;
        case Kind::xfceTerminal:
            m_title = "xfce-terminal-field";
            m_process.setProgram("xfce4-terminal");
            m_process.setArguments({"--disable-server", "--title", m_title, "--command", "sh -c \"" + recorder + "\""});
            break;
        case Kind::konsole:
            environment.insert("XDG_CONFIG_HOME", folder + "/config");
            m_title = "konsole-field";
            m_process.setProgram("konsole");
            m_process.setArguments(
                {"--separate", "--nofork", "-p", "LocalTabTitleFormat=" + m_title, "-e", "sh", "-c", recorder});
            break;
        case Kind::vim:
            writeFile(m_file, "");
            m_title = "vim-field";
            m_process.setProgram("xterm");
            // Escape, which reading the text takes, is told from a key's sequence at once.
            m_process.setArguments({"-T", m_title, "-e", "vim", "-u", "NONE", "-N", "-i", "NONE", "-n", "--cmd",
                "set ttimeout ttimeoutlen=10", m_file});
            break;
        case Kind::writer: {
            QByteArray items;
            const auto item = [&](const char* path, const char* name, const char* value) {
                items += QString("<item oor:path=\"%1\"><prop oor:name=\"%2\" oor:op=\"fuse\"><value>%3</value>"
                                 "</prop></item>\n")
                             .arg(path, name, value)
                             .toUtf8();
            };
            for (const auto* option :
                {"UseReplacementTable", "TwoCapitalsAtStart", "CapitalAtStartSentence", "ChangeUnderlineWeight",
                    "SetInetAttribute", "ChangeOrdinalNumber", "ChangeDash", "AddNonBreakingSpace", "ChangeAngleQuotes",
                    "RemoveDoubleSpaces", "CorrectAccidentalCapsLock", "ReplaceSingleQuote", "ReplaceDoubleQuote"})
                item("/org.openoffice.Office.Common/AutoCorrect", option, "false");
            item("/org.openoffice.Office.Writer/AutoFunction/Format/ByInput", "Enable", "false");
            item("/org.openoffice.Office.Writer/AutoFunction/Completion", "Enable", "false");
            item("/org.openoffice.Office.Common/Misc", "ShowTipOfTheDay", "false");
            item("/org.openoffice.Office.Common/Misc", "FirstRun", "false");
            item("/org.openoffice.Setup/Office", "ooSetupInstCompleted", "true");
            writeFile(folder + "/writer/user/registrymodifications.xcu",
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<oor:items "
                "xmlns:oor=\"http://openoffice.org/2001/registry\" "
                "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">\n"
                    + items + "</oor:items>\n");
            m_title = "LibreOffice Writer";
            m_process.setProgram("soffice");
            m_process.setArguments({"--writer", "--norestore", "-env:UserInstallation=file://" + folder + "/writer"});
            break;
        }
        }
        m_process.setProcessEnvironment(environment);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start();
    }

    ~TextProgram()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

    TextProgram(const TextProgram&) = delete;
    TextProgram& operator=(const TextProgram&) = delete;

    bool hasFocus() const { return focusedTitle().contains(m_title); }

    /// Ready to take text: vim in insert mode.
    void prepare() const
    {
        if (m_kind == Kind::vim)
            tap("i");
    }

    /// What the field holds, as the program copies it when all of it is selected, or as the terminal got it since it
    /// was last cleared; empty when it copied nothing.
    QString text() const
    {
        if (m_kind == Kind::xfceTerminal || m_kind == Kind::konsole)
            return QString::fromUtf8(fileContent().mid(m_clearedAt));
        if (m_kind == Kind::vim) {
            tap("Escape");
            run("xdotool", {"type", ":w\n"});
            tap("a");
            return QString::fromUtf8(fileContent());
        }
        const QString sentinel = "(nothing copied)";
        run("sh", {"-c", QString("printf '%1' | xclip -selection clipboard -i").arg(sentinel)});
        tap("ctrl+a");
        tap("ctrl+c");
        QString copied;
        const bool answered = eventually(
            [&] {
                copied = run("xclip", {"-o", "-selection", "clipboard"});
                return !copied.isEmpty() && copied != sentinel;
            },
            std::chrono::seconds(5));
        return answered ? copied : QString();
    }

    /// Empties the field, and makes sure of it: a busy program may drop the keys.
    [[nodiscard]] bool clear()
    {
        if (m_kind == Kind::xfceTerminal || m_kind == Kind::konsole) {
            m_clearedAt = fileContent().size();
            return true;
        }
        return eventually([&] {
            if (m_kind == Kind::vim) {
                tap("Escape");
                run("xdotool", {"type", "ggdG:w\n"});
                tap("i");
            } else {
                tap("ctrl+a");
                tap("Delete");
            }
            return text().trimmed().isEmpty();
        });
    }

private:
    QByteArray fileContent() const
    {
        QFile file(m_file);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    Kind m_kind;
    QString m_file;
    qsizetype m_clearedAt = 0;
    QString m_title;
    QProcess m_process;
};

struct Trial {
    const char* layout;
    PasteMethod method;
};

/// Every paste method, on a Latin and a Cyrillic layout; "auto" takes the clipboard's road, once is enough for it.
const std::vector<Trial> everyTrial = {{"us", PasteMethod::clipboard}, {"us", PasteMethod::keystroke},
    {"us", PasteMethod::charInput}, {"us", PasteMethod::automatic}, {"ua", PasteMethod::clipboard},
    {"ua", PasteMethod::keystroke}, {"ua", PasteMethod::charInput}};
/// For a second program of a kind: each typed method once, and the clipboard.
const std::vector<Trial> someTrials = {
    {"us", PasteMethod::keystroke}, {"ua", PasteMethod::charInput}, {"ua", PasteMethod::clipboard}};

/// For a program whose toolkit another target has already: one trial.
const std::vector<Trial> charInputTrial = {{"ua", PasteMethod::charInput}};
const std::vector<Trial> keystrokeTrial = {{"ua", PasteMethod::keystroke}};

struct Target {
    const char* name;
    TextProgram::Kind kind;
    std::vector<Trial> trials = everyTrial;
    /// Held alone: a lone Alt would open Firefox's menu bar, and the text would go there.
    bool rightAltHotkey = false;
};

class InsertionOnDesktop : public ProgramRig, public testing::WithParamInterface<Target> {};

/// The snippet named after a word of the clip brings the text into each dictation, which must arrive whole in the
/// program in front, by every method and on either layout.
TEST_P(InsertionOnDesktop, RichTextArrivesUnchangedByEveryMethod)
{
    const auto& target = GetParam();
    if (target.rightAltHotkey) {
        settings->setHotkeyKeyCode(61);
        settings->setHotkeyModifiers(0);
    }
    // Right Alt by its key code: on a layout where it is AltGr, xdotool would lend its name to another key.
    const QString keys = target.rightAltHotkey ? "108" : "alt+space";
    addSnippet(sessionOfAnotherDevice(), "young", richText);
    startVocto();
    signIn();
    ASSERT_TRUE(eventually([&] { return storedSnippets() == 1; })) << "the snippet never came";
    const QTemporaryDir folder;
    TextProgram program(target.kind, folder.path());
    ASSERT_TRUE(eventually([&] { return program.hasFocus(); }, std::chrono::minutes(2)))
        << "the focus is on " << focusedTitle().toStdString();
    program.prepare();

    if (target.kind == TextProgram::Kind::firefox || target.kind == TextProgram::Kind::chromium) {
        // Into the text area, should the page have come up after the focus went elsewhere.
        run("xdotool", {"getwindowfocus", "mousemove", "--window", "%1", "120", "260", "click", "1"});
    }
    // Typing leaves what the user copied on the clipboard.
    const QString usersClipboard = "what the user copied";
    for (const auto& [layout, method] : target.trials) {
        SCOPED_TRACE(std::string(layout) + " " + rawValue(method).toStdString());
        run("setxkbmap", {layout});
        const auto ownKeymap = run("xmodmap", {"-pke"});
        settings->setPasteMethod(method);
        run("sh", {"-c", QString("printf '%1' | xclip -selection clipboard -i").arg(usersClipboard)});
        const auto dictations = storedFinalTexts().size();
        QElapsedTimer timer;
        EXPECT_TRUE(dictate(keys, HotkeyMode::hold, [&] { return program.hasFocus(); })) << "the focus left it";
        timer.start();
        ASSERT_TRUE(eventually([&] { return storedFinalTexts().size() > dictations; }, std::chrono::minutes(3)))
            << vocto.readAll().toStdString();
        const auto delivered = storedFinalTexts().last().trimmed();
        ASSERT_TRUE(delivered.contains(richText)) << delivered.toStdString();
        // Keys pressed to read the field while Vocto still types would mix with its own. Typing this text lends key
        // codes and ends by giving them back; the clipboard's paste is a single key.
        const bool typed = method == PasteMethod::keystroke || method == PasteMethod::charInput;
        bool lent = false;
        QElapsedTimer sinceDelivery;
        sinceDelivery.start();
        EXPECT_TRUE(eventually([&] {
            const bool lentNow = run("xmodmap", {"-pke"}) != ownKeymap;
            lent = lent || lentNow;
            return typed ? lent && !lentNow : sinceDelivery.hasExpired(2000);
        })) << "the typing never ended";
        if (typed)
            EXPECT_EQ(run("xclip", {"-o", "-selection", "clipboard"}), usersClipboard);
        // The keys that select and copy are Latin ones.
        run("setxkbmap", {"us"});
        QString received;
        const bool arrived = eventually([&] {
            received = program.text().trimmed();
            return received == delivered;
        });
        // From the key's release to the text in the program, speech recognition included, give or take a read.
        std::printf("[ matrix ] %s %s %s: %s, %lld ms after the release\n", target.name, layout,
            qPrintable(rawValue(method)), arrived ? "byte-exact" : "changed", static_cast<long long>(timer.elapsed()));
        EXPECT_TRUE(arrived) << "expected " << delivered.toStdString() << "\nreceived " << received.toStdString();
        ASSERT_TRUE(program.clear()) << "the field could not be emptied";
    }
    run("setxkbmap", {"us"});
}

INSTANTIATE_TEST_SUITE_P(Programs, InsertionOnDesktop,
    testing::Values(Target{"Firefox", TextProgram::Kind::firefox, everyTrial, true},
        Target{"Chromium", TextProgram::Kind::chromium, someTrials}, Target{"QtEditor", TextProgram::Kind::qtEditor},
        Target{"Qt6Field", TextProgram::Kind::qt6Field, someTrials}, Target{"Gtk4Editor", TextProgram::Kind::gtkEditor},
        Target{"Writer", TextProgram::Kind::writer},
        Target{"Gtk3Editor", TextProgram::Kind::gtk3Editor, keystrokeTrial},
        Target{"XfceTerminal", TextProgram::Kind::xfceTerminal, charInputTrial},
        Target{"Konsole", TextProgram::Kind::konsole, keystrokeTrial},
        Target{"Vim", TextProgram::Kind::vim, someTrials}),
    [](const auto& info) { return std::string(info.param.name); });

/// More characters that no layout has than the spare key codes can hold at once: typed in several turns.
QString manyForeignCharacters()
{
    QString text;
    for (char32_t character = U'\u4e00'; character < U'\u4e00' + 900; ++character)
        text += QString::fromUcs4(&character, 1);
    return text;
}

class LayoutSwitchOnDesktop : public ProgramRig {};

/// The user switches the layout while Vocto types: afterwards the new layout is the keyboard's, key for key.
TEST_F(LayoutSwitchOnDesktop, ALayoutChosenWhileTypingStays)
{
    run("setxkbmap", {"us"});
    const auto text = manyForeignCharacters();
    settings->setPasteMethod(PasteMethod::charInput);
    addSnippet(sessionOfAnotherDevice(), "young", text);
    startVocto();
    signIn();
    ASSERT_TRUE(eventually([&] { return storedSnippets() == 1; })) << "the snippet never came";
    const Terminal terminal;
    ASSERT_TRUE(eventually([&] { return terminal.isReady(); }));

    EXPECT_TRUE(dictate("alt+space", HotkeyMode::hold, terminal));
    ASSERT_TRUE(eventually([&] { return terminal.text().contains(QChar(0x4e00)); }, std::chrono::minutes(3)));
    run("setxkbmap", {"ua"});
    const auto typedBefore = terminal.text().size();
    // Over once no key is lent any more and nothing more arrives.
    QString typed;
    QElapsedTimer unchanged;
    unchanged.start();
    EXPECT_TRUE(eventually([&] {
        if (const auto now = terminal.text(); now != typed) {
            typed = now;
            unchanged.restart();
        }
        return unchanged.hasExpired(1000) && !run("xmodmap", {"-pke"}).contains("0x1004e");
    })) << "a borrowed key stays lent";
    ASSERT_LT(typedBefore, typed.size()) << "the layout changed only once the typing was over";
    EXPECT_THAT(run("xmodmap", {"-pke"}), HasText("Ukrainian_i")) << "the Latin layout came back";
    run("setxkbmap", {"us"});
}

} // namespace
} // namespace vocto::e2e
