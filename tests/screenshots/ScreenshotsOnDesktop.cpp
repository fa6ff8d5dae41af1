#include "ProgramRig.h"

#include "VoctoKit/base/Files.h"
#include "VoctoKit/base/Json.h"
#include "VoctoKit/data/Constants.h"
#include "VoctoKit/data/ModelContainer.h"
#include "VoctoKit/data/TranscriptionStore.h"
#include "support/LoopbackBrowser.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

namespace vocto::e2e {
namespace {

/// Where scripts/screenshots wants the pictures; without it there is nothing to do.
QString screenshotFolder()
{
    return qEnvironmentVariable("VOCTO_SCREENSHOTS");
}

/// Takes a picture of the window of that title as it is on screen, Vocto's own by default, or of that window.
void photograph(const QString& name, const QString& title = "Vocto", std::optional<qulonglong> window = {})
{
    QList<qulonglong> windows;
    if (window)
        windows << *window;
    else
        (void)eventually([&] { return !(windows = windowsNamed(title)).isEmpty(); });
    ASSERT_FALSE(windows.isEmpty()) << "no window to photograph for " << name.toStdString();
    // Lets the page settle: its animations run for at most a quarter of a second.
    QElapsedTimer settling;
    settling.start();
    (void)eventually([&] { return settling.elapsed() > 600; });
    const auto path = QDir(screenshotFolder()).filePath(name + ".png");
    run("import", {"-window", QString::number(windows.first()), path});
    EXPECT_TRUE(QFile::exists(path)) << "no picture of " << name.toStdString();
}

/// Takes a picture of the whole screen, for what floats above the other windows.
void photographScreen(const QString& name)
{
    QElapsedTimer settling;
    settling.start();
    (void)eventually([&] { return settling.elapsed() > 600; });
    const auto path = QDir(screenshotFolder()).filePath(name + ".png");
    run("import", {"-window", "root", path});
    EXPECT_TRUE(QFile::exists(path)) << "no picture of " << name.toStdString();
}

/// A week of sample dictations, in both languages and with a translation.
void writeSampleHistory()
{
    auto container = ModelContainer::open(files::dataHome());
    TranscriptionStore history(container);
    const QStringList texts{"Remind me to call the dentist on Thursday morning.",
        "Доброго ранку! Нагадую про зустріч о десятій.", "The quarterly numbers look better than we expected.",
        "Please send the draft to Olena before lunch.", "Купити хліб, молоко і яблука."};
    for (int index = 0; index < texts.size(); ++index) {
        Transcription transcription;
        transcription.rawText = texts[index].toLower();
        transcription.formattedText = texts[index];
        transcription.sourceLanguage = index % 2 ? Language::ukrainian : Language::english;
        transcription.recordingDuration = 3.5 + index;
        transcription.createdAt = QDateTime::currentDateTimeUtc().addSecs(-3600 * (index * 7 + 1));
        await(history.insert(transcription));
    }
}

/// Tells the service of a dictation every `step` days from `first` to yesterday, some days busier than others, as
/// the program's own pushes would.
void recordStats(quint16 port, const QString& token, QDate first, int step)
{
    QJsonArray sessions;
    int index = 0;
    for (QDate day = first; day < QDate::currentDate(); day = day.addDays(step), ++index) {
        const int words = 15 + (index * 37) % 160;
        sessions << QJsonObject{{"client_id", QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()},
            {"word_count", words}, {"duration_ms", words * 420},
            {"recorded_at", QDateTime(day, QTime(11, 0)).toUTC().toString(Qt::ISODate)}};
    }
    const auto body = json::serialize(QJsonObject{{"sessions", sessions}});
    const auto answer = answerTo(port,
        "POST /v1/stats/sessions HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) + "\r\nAuthorization: Bearer "
            + token.toUtf8() + "\r\nContent-Type: application/json\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 2")) << answer.toStdString();
}

/// Shows the page in a browser, in its language and scheme, and takes a picture of it.
void photographPage(const QString& name, const QByteArray& html, const QString& language, bool dark)
{
    const QDir folder(screenshotFolder());
    QFile page(folder.filePath(name + ".html"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly) && page.write(html) == html.size());
    page.close();
    QStringList arguments{"--headless", "--no-sandbox", "--disable-gpu", "--lang=" + language, "--window-size=800,600",
        "--screenshot=" + folder.filePath(name + ".png"), QUrl::fromLocalFile(page.fileName()).toString()};
    if (dark)
        arguments.prepend("--force-dark-mode");
    run("chromium", arguments);
    EXPECT_TRUE(QFile::exists(folder.filePath(name + ".png"))) << "no picture of " << name.toStdString();
}

struct Look {
    const char* name;
    const char* language;
    /// How the desktop asks for the dark palette.
    const char* gtkTheme;
    /// The title of the update dialog in that language.
    const char* updateTitle;
    /// How far down the home page's tone is: the card's title takes two lines in Ukrainian.
    int homeToneRow;
};

void pressKey(const QString& key)
{
    run("xdotool", {"key", key});
}

/// Clicks Vocto's icon in the tray, the panel's window that holds it, found by the icon's own name; gives the popup
/// that opens, a window of Vocto's that was not there before.
std::optional<qulonglong> openTrayPopup()
{
    const auto before = windowsNamed("Vocto");
    const auto tree = run("xwininfo", {"-tree", "-name", "panel"});
    // "0x800006 "Vocto": ("vocto" "Vocto")  22x26+0+0  +1257+1": its size, then where it is on the screen.
    static const QRegularExpression icon(R"re("Vocto": \("vocto" "Vocto"\)\s+(\d+)x(\d+)\S*\s+\+(-?\d+)\+(-?\d+))re");
    const auto found = icon.match(tree);
    EXPECT_TRUE(found.hasMatch()) << "no icon in the tray:\n" << tree.toStdString();
    if (!found.hasMatch())
        return std::nullopt;
    const auto x = found.captured(3).toInt() + found.captured(1).toInt() / 2;
    const auto y = found.captured(4).toInt() + found.captured(2).toInt() / 2;
    run("xdotool", {"mousemove", QString::number(x), QString::number(y), "click", "1"});
    std::optional<qulonglong> popup;
    (void)eventually([&] {
        for (const auto window : windowsNamed("Vocto"))
            if (!before.contains(window))
                popup = window;
        return popup.has_value();
    });
    EXPECT_TRUE(popup) << "no popup from the tray";
    return popup;
}

/// The tray's panel, for a picture of the icon on it.
std::optional<qulonglong> trayPanel()
{
    static const QRegularExpression id(R"(Window id: (0x[0-9a-f]+))");
    const auto found = id.match(run("xwininfo", {"-name", "panel"}));
    bool valid = false;
    const auto window = found.captured(1).toULongLong(&valid, 16);
    return valid ? std::optional(window) : std::nullopt;
}

/// Opens the drop-down list at that place of Vocto's window, from its top right, photographs it open and closes it.
void openList(const QString& name, int x, int y)
{
    clickFromTopRight(x, y);
    photograph(name);
    pressKey("Escape");
}

class ScreenshotsOnDesktop : public ProgramRig, public testing::WithParamInterface<Look> {
protected:
    void SetUp() override
    {
        if (screenshotFolder().isEmpty())
            GTEST_SKIP() << "scripts/screenshots sets VOCTO_SCREENSHOTS";
        ProgramRig::SetUp();
    }

    QString named(const QString& screen) const { return QString("%1-%2").arg(screen, GetParam().name); }
};

TEST_P(ScreenshotsOnDesktop, OfEveryScreen)
{
    qputenv("GTK_THEME", GetParam().gtkTheme);
    Preferences standard(Preferences::standardPath());
    standard.set("appLanguage", QString(GetParam().language));
    writeSampleHistory();
    startVocto();
    photograph(named("sign-in"));
    const bool dark = QString(GetParam().gtkTheme).endsWith(":dark");
    // A sign-in that comes back with a state that is not Vocto's: what the browser then shows, and the screen.
    const auto failure = callbackAnswer(startSignIn(), "another");
    photographPage(
        named("browser-sign-in-failed"), failure.mid(failure.indexOf("\r\n\r\n") + 4), GetParam().language, dark);
    photograph(named("sign-in-failed"));
    const auto token = signIn();
    photographPage(named("browser-signed-in"), welcomePage(), GetParam().language, dark);
    // The service's page for a sign-in link that Vocto no longer waits for, as from a tab left open.
    const auto refusal = answerTo(servicePort(),
        "GET /v1/auth/desktop/start?state=0f3c%3A1%3Adevice HTTP/1.1\r\nHost: 127.0.0.1:"
            + QByteArray::number(servicePort()) + "\r\nAccept-Language: " + GetParam().language + "\r\n\r\n");
    photographPage(
        named("browser-sign-in-refused"), refusal.mid(refusal.indexOf("\r\n\r\n") + 4), GetParam().language, dark);
    addSnippet(token, "address", "Vocto Ltd., 12 Khreshchatyk St., Kyiv");
    addSnippet(token, "sign-off", "Kind regards,\nOlena");
    // A history that began in the middle of a month, a few months back.
    const auto today = QDate::currentDate();
    recordStats(servicePort(), token, QDate(today.year(), today.month(), 15).addMonths(-3), 1);
    stopVocto();
    startVocto();
    for (const auto& page : sidebarPages) {
        openPage(page);
        photograph(named(page.name));
    }
    // The dashboard's heat map, below its chart.
    openPage(sidebarPages[1]);
    scrollFromTopRight(16, 300, 15);
    photograph(named("dashboard-activity"));
    // A history of the whole year that the heat map shows.
    recordStats(servicePort(), token, QDate(today.year(), today.month(), 1).addMonths(-11), 2);
    openPage(sidebarPages[0]);
    openPage(sidebarPages[1]);
    scrollFromTopRight(16, 300, 15);
    photograph(named("dashboard-year"));
    // The open drop-down lists: the home page's tone, and the settings' language, hotkey mode, main language and
    // tone.
    openPage(sidebarPages[0]);
    openList(named("list-home-tone"), 420, GetParam().homeToneRow);
    openPage(sidebarPages.back());
    openList(named("list-language"), 130, 186);
    openList(named("list-mode"), 130, 363);
    clickFromTopRight(510, 66);
    openList(named("list-main-language"), 130, 285);
    openList(named("list-tone"), 130, 434);
    clickFromTopRight(510, 29);
    // The settings' other tabs, and what a check for updates says, over the General tab.
    clickFromTopRight(510, 66);
    photograph(named("settings-transcription"));
    clickFromTopRight(510, 103);
    photograph(named("settings-account"));
    clickFromTopRight(510, 29);
    clickFromTopRight(330, 502);
    photograph(named("update-check"), GetParam().updateTitle);
    pressKey("Escape");
    // The sheets that add a word and a snippet, over their pages.
    openPage(sidebarPages[3]);
    clickFromTopRight(60, 70);
    photograph(named("dictionary-sheet"));
    pressKey("Escape");
    openPage(sidebarPages[4]);
    clickFromTopRight(60, 61);
    photograph(named("snippet-sheet"));
    pressKey("Escape");
    // The tray's popup, from the icon that the desktop's tray shows at the right end of its panel.
    // The icon on the panel, which scripts/screenshots paints light or dark whatever the window's scheme.
    if (const auto panel = trayPanel())
        photograph(named("tray"), {}, panel);
    if (const auto popup = openTrayPopup()) {
        photograph(named("menubar"), {}, popup);
        // Its lists of tones and of languages to translate into, from the chips at the right of their rows; the
        // last one also with the screen around it, to see the popup beside its icon.
        for (const auto& [list, y] : {std::pair{"list-tray-tone", 72}, std::pair{"list-tray-translate", 107}}) {
            run("xdotool", {"mousemove", "--window", QString::number(*popup), "200", QString::number(y), "click", "1"});
            photograph(named(list), {}, popup);
            if (QString(list).endsWith("translate"))
                photographScreen(named("screen-tray-translate"));
            pressKey("Escape");
        }
    }
    pressKey("Escape");
    // A dictation too short to hear: the overlay says so above the window.
    keyDown("alt+space");
    ASSERT_TRUE(eventually([&] { return overlayShown(); }));
    keyUp("alt+space");
    photographScreen(named("overlay-failure"));
    // The icon while the hotkey is held, on the same panel.
    if (const auto panel = trayPanel()) {
        ASSERT_TRUE(eventually([&] { return !overlayShown(); }));
        keyDown("alt+space");
        ASSERT_TRUE(eventually([&] { return overlayShown(); }));
        photograph(named("tray-recording"), {}, panel);
        keyUp("alt+space");
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, ScreenshotsOnDesktop,
    testing::Values(Look{"light-en", "en", "Adwaita", "Software Update", 283},
        Look{"dark-en", "en", "Adwaita:dark", "Software Update", 283},
        Look{"light-uk", "uk", "Adwaita", "Оновлення програми", 342},
        Look{"dark-uk", "uk", "Adwaita:dark", "Оновлення програми", 342}),
    [](const auto& info) {
        auto name = std::string(info.param.name);
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

} // namespace
} // namespace vocto::e2e
