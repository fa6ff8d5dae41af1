#include "ProgramRig.h"

#include "VoctoKit/base/Files.h"
#include "VoctoKit/base/Json.h"
#include "VoctoKit/data/Constants.h"
#include "VoctoKit/data/StorageLocation.h"
#include "support/LoopbackBrowser.h"
#include "support/Models.h"
#include "support/Programs.h"
#include "support/WordErrorRate.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSize>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>
#include <QUuid>

#include <sqlite3.h>

#include <csignal>

namespace vocto::e2e {

namespace {

/// A request as a browser sends it.
QByteArray browse(const QUrl& page, const QByteArray& method = "GET", const QByteArray& form = {})
{
    const auto port = quint16(page.port());
    QByteArray request = method + ' ' + page.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).toUtf8()
        + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) + "\r\n";
    if (method == "POST")
        request += "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: "
            + QByteArray::number(form.size()) + "\r\n";
    return answerTo(port, request + "\r\n" + form);
}

QByteArray bodyOf(const QByteArray& answer)
{
    return answer.mid(answer.indexOf("\r\n\r\n") + 4);
}

QUrl locationOf(const QByteArray& answer)
{
    static const QRegularExpression location(
        "^location:\\s*(\\S+)\\s*$", QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    return QUrl(location.match(QString::fromUtf8(answer.left(answer.indexOf("\r\n\r\n")))).captured(1));
}

QString sessionTokenOf(const QUrl& callback)
{
    return QUrlQuery(callback).queryItemValue("session_token", QUrl::FullyDecoded);
}

/// Runs one query on a store that Vocto may have open, without writing to it.
QStringList query(const QString& sql)
{
    QStringList rows;
    sqlite3* database = nullptr;
    const auto path = StorageLocation::storeURL(files::dataHome()).toUtf8();
    if (sqlite3_open_v2(path.constData(), &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(database, sql.toUtf8().constData(), -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW)
                rows << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(database);
    return rows;
}

} // namespace

ProgramRig::ProgramRig()
    : settings(std::make_unique<SettingsManager>(
          std::make_unique<Preferences>(Preferences::suitePath(VoctoConstants::appGroupID)), keychain))
{
    // English speech, heard as English.
    settings->setSelectedLanguages({Language::english});
    settings->setSourceLanguage(Language::english);
    vocto.setProcessChannelMode(QProcess::MergedChannels);
    endWithThisProgram(vocto);
    endWithThisProgram(m_service);
    QFile browser(m_home.filePath("browser"));
    browser.open(QIODevice::WriteOnly);
    browser.write(QString("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '%1'\n").arg(m_home.filePath("pages")).toUtf8());
    browser.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

ProgramRig::~ProgramRig()
{
    for (auto* process : {&vocto, &m_service}) {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished();
        }
    }
}

void ProgramRig::SetUp()
{
    startService(0);
}

void ProgramRig::startService(quint16 port)
{
    const auto model = requireModel(speechModel);
    if (model.isEmpty())
        GTEST_SKIP() << "no speech model";
    m_service.setProcessChannelMode(QProcess::MergedChannels);
    m_service.start(VOCTO_LOCAL_SERVICE,
        QStringList{"--port", QString::number(port), "--data", m_home.filePath("service"), "--model", model}
            + serviceOptions);
    static const QRegularExpression listening("Listening on http://127.0.0.1:(\\d+)");
    QByteArray printed;
    quint16 listeningPort = 0;
    ASSERT_TRUE(eventually([&] {
        printed += m_service.readAll();
        listeningPort = quint16(listening.match(QString::fromUtf8(printed)).captured(1).toUInt());
        return listeningPort != 0 || m_service.state() == QProcess::NotRunning;
    }));
    ASSERT_NE(listeningPort, 0) << printed.toStdString();
    m_servicePort = listeningPort;
}

void ProgramRig::restartService()
{
    ASSERT_EQ(m_service.state(), QProcess::NotRunning);
    startService(m_servicePort);
}

QProcessEnvironment ProgramRig::environment() const
{
    auto environment = QProcessEnvironment::systemEnvironment();
    const auto origin = QString("http://127.0.0.1:%1").arg(m_servicePort);
    environment.insert("VOCTO_API_ORIGIN", origin);
    environment.insert("VOCTO_WEB_HOST", origin);
    environment.insert("BROWSER", m_home.filePath("browser"));
    return environment;
}

void ProgramRig::launchVocto(const QProcessEnvironment& changes)
{
    auto variables = environment();
    for (const auto& name : changes.keys())
        variables.insert(name, changes.value(name));
    vocto.setProcessEnvironment(variables);
    vocto.start(VOCTO_PROGRAM, {});
}

void ProgramRig::startVocto(const QProcessEnvironment& changes)
{
    launchVocto(changes);
    ASSERT_TRUE(eventually([&] { return focusedTitle() == "Vocto" || vocto.state() == QProcess::NotRunning; }))
        << "the focus is on " << focusedTitle().toStdString() << ": " << vocto.readAll().toStdString();
    ASSERT_EQ(vocto.state(), QProcess::Running) << vocto.readAll().toStdString();
}

void ProgramRig::stopVocto()
{
    ::kill(pid_t(vocto.processId()), SIGTERM);
    ASSERT_TRUE(eventually([&] { return vocto.state() == QProcess::NotRunning; }));
    EXPECT_EQ(vocto.exitCode(), 0) << vocto.readAll().toStdString();
}

void ProgramRig::killVocto()
{
    vocto.kill();
    ASSERT_TRUE(vocto.waitForFinished(waitLimitMilliseconds));
}

void ProgramRig::killService()
{
    m_service.kill();
    ASSERT_TRUE(m_service.waitForFinished(waitLimitMilliseconds));
}

void ProgramRig::stopService()
{
    m_service.terminate();
    ASSERT_TRUE(m_service.waitForFinished(waitLimitMilliseconds));
    EXPECT_EQ(m_service.exitStatus(), QProcess::NormalExit);
}

int ProgramRig::startAgain()
{
    QProcess again;
    again.setProcessEnvironment(environment());
    again.start(VOCTO_PROGRAM, {});
    EXPECT_TRUE(eventually([&] { return again.state() == QProcess::NotRunning; }));
    return again.exitCode();
}

QUrl ProgramRig::startSignIn()
{
    const auto pagesBefore = browserPages();
    // The sign-in screen opens with its first button in focus.
    tap("space");
    QString page;
    EXPECT_TRUE(eventually([&] {
        QFile pages(m_home.filePath("pages"));
        page = pages.open(QIODevice::ReadOnly) ? QString::fromUtf8(pages.readAll()).split('\n').value(pagesBefore)
                                               : QString();
        return !page.isEmpty();
    })) << "Vocto opened no sign-in page";
    return QUrl(page);
}

QByteArray ProgramRig::callbackAnswer(const QUrl& startPage, const QString& state)
{
    // The state names the port that Vocto waits on: "nonce:port:device".
    const auto port = QUrlQuery(startPage).queryItemValue("state", QUrl::FullyDecoded).section(':', 1, 1);
    return browse(QUrl("http://127.0.0.1:" + port + "/callback?state=" + QUrl::toPercentEncoding(state)));
}

QString ProgramRig::signIn()
{
    const auto callback = confirm(startSignIn());
    const auto welcome = browse(callback);
    m_welcomePage = bodyOf(welcome);
    // The page speaks the interface's language.
    const auto greeting = QString::fromUtf8(welcome);
    EXPECT_TRUE(greeting.contains("Sign-in successful!") || greeting.contains("Вхід виконано!"))
        << callback.toString().toStdString() << "\n"
        << greeting.toStdString();
    EXPECT_TRUE(eventually([&] { return keyringHoldsSession(); })) << "the session never reached the keyring";
    return sessionTokenOf(callback);
}

QUrl ProgramRig::confirm(const QUrl& startPage)
{
    const auto page = browse(startPage);
    static const QRegularExpression formKey(R"re(name="form" value="([0-9a-f]+)")re");
    const auto key = formKey.match(QString::fromUtf8(bodyOf(page))).captured(1);
    EXPECT_FALSE(key.isEmpty()) << page.toStdString();
    const auto state = QUrlQuery(startPage).queryItemValue("state", QUrl::FullyDecoded);
    QUrl confirmation = startPage;
    confirmation.setPath("/v1/auth/desktop/confirm");
    confirmation.setQuery(QString());
    const auto answer =
        browse(confirmation, "POST", "state=" + QUrl::toPercentEncoding(state) + "&form=" + key.toUtf8());
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 303")) << answer.toStdString();
    return locationOf(answer);
}

int ProgramRig::browserPages() const
{
    QFile pages(m_home.filePath("pages"));
    return pages.open(QIODevice::ReadOnly) ? int(pages.readAll().count('\n')) : 0;
}

QString ProgramRig::sessionOfAnotherDevice()
{
    QUrl start(QString("http://127.0.0.1:%1/v1/auth/desktop/start").arg(m_servicePort));
    // The service sends a token only to a listener that waits; the token is read off the address that the browser
    // would go to, and the listener never sees it.
    QTcpServer waiting;
    EXPECT_TRUE(waiting.listen(QHostAddress::LocalHost));
    start.setQuery(
        QUrlQuery{{"provider", "apple"}, {"state", QString("NONCE:%1:TEST-DEVICE").arg(waiting.serverPort())}});
    return sessionTokenOf(confirm(start));
}

void ProgramRig::addSnippet(const QString& token, const QString& name, const QString& content)
{
    const QJsonObject event{{"op", "add"}, {"id", QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()},
        {"name", name}, {"content", content}};
    const auto body = json::serialize(QJsonObject{{"events", QJsonArray{event}}});
    const auto answer = answerTo(m_servicePort,
        "POST /v1/snippets/events HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(m_servicePort)
            + "\r\nAuthorization: Bearer " + token.toUtf8() + "\r\nContent-Type: application/json\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    ASSERT_TRUE(answer.startsWith("HTTP/1.1 200")) << answer.toStdString();
}

bool ProgramRig::dictate(const QString& keys, HotkeyMode mode, const Terminal& target, const QString& clip)
{
    return dictate(keys, mode, [&] { return target.hasFocus(); }, clip);
}

bool ProgramRig::dictate(
    const QString& keys, HotkeyMode mode, const std::function<bool()>& hasFocus, const QString& clip)
{
    bool focusStayed = hasFocus();
    mode == HotkeyMode::hold ? keyDown(keys) : tap(keys);
    EXPECT_TRUE(eventually([&] {
        focusStayed = focusStayed && hasFocus();
        return microphoneInUse();
    })) << "Vocto never began to listen: "
        << vocto.readAll().toStdString();
    EXPECT_TRUE(speak(clip));
    mode == HotkeyMode::hold ? keyUp(keys) : tap(keys);
    EXPECT_TRUE(eventually([&] {
        focusStayed = focusStayed && hasFocus();
        return !microphoneInUse();
    })) << "Vocto never stopped listening: "
        << run("pactl", {"list", "source-outputs"}).toStdString() << vocto.readAll().toStdString();
    return focusStayed && hasFocus();
}

void ProgramRig::dictateIntoTerminal()
{
    const Terminal terminal;
    ASSERT_TRUE(eventually([&] { return terminal.isReady(); }));
    EXPECT_TRUE(dictate("alt+space", HotkeyMode::hold, terminal)) << "the focus left the terminal";
    // On a machine busy with other work the service's model takes its time.
    EXPECT_TRUE(eventually([&] { return wasHeard(terminal.text()); }, std::chrono::minutes(3)))
        << terminal.text().toStdString() << vocto.readAll().toStdString();
}

QStringList ProgramRig::storedRules() const
{
    return query("SELECT ZTEXT FROM ZDICTIONARYENTRY WHERE ZREPLACEMENT IS NOT NULL");
}

int ProgramRig::storedSnippets() const
{
    return int(query("SELECT ZNAME FROM ZSNIPPET").size());
}

QStringList ProgramRig::storedHistory() const
{
    return query("SELECT ZRAWTEXT FROM ZTRANSCRIPTION ORDER BY ZCREATEDAT");
}

QStringList ProgramRig::storedFinalTexts() const
{
    return query("SELECT ZFORMATTEDTEXT FROM ZTRANSCRIPTION ORDER BY ZCREATEDAT");
}

QStringList ProgramRig::storeIntegrity() const
{
    return query("PRAGMA integrity_check");
}

bool ProgramRig::keyringHoldsSession() const
{
    return !run(
        "secret-tool", {"lookup", "service", VoctoConstants::bundleID, "account", SettingsManager::sessionTokenAccount})
                .isEmpty();
}

namespace {

QSize sizeOf(const QString& window)
{
    const auto geometry = run("xdotool", {"getwindowgeometry", "--shell", window});
    const auto field = [&](const char* name) {
        return QRegularExpression(QString("%1=(\\d+)").arg(name)).match(geometry).captured(1).toInt();
    };
    return {field("WIDTH"), field("HEIGHT")};
}

std::pair<QString, QSize> vocto()
{
    const auto window = QString::number(windowsNamed("Vocto").value(0));
    return {window, sizeOf(window)};
}

} // namespace

QString mixedText()
{
    const std::u32string pattern = U"Good day Доброго дня 👋 naïve Їжак ёлка 🎉 Grüße Ґанок 😀 ";
    std::u32string characters;
    for (std::size_t index = 0; characters.size() < 499; ++index)
        characters += pattern[index % pattern.size()];
    // Ends in a character of its own, not a space that the dictation's spacing could take.
    return QString::fromUcs4(characters.data(), qsizetype(characters.size())) + "!";
}

bool wasHeard(const QString& text)
{
    return wordErrorRate(spokenText, text) <= 0.25;
}

bool repeatUntil(const std::function<void()>& act, const std::function<bool()>& done)
{
    QElapsedTimer sinceAct;
    return eventually([&] {
        if (done())
            return true;
        if (!sinceAct.isValid() || sinceAct.hasExpired(1000)) {
            act();
            sinceAct.start();
        }
        return false;
    });
}

bool overlayShown()
{
    // It bears Vocto's name too, and is far smaller than the window.
    constexpr int overlayHeight = 48;
    const auto windows = windowsNamed("Vocto");
    return std::ranges::any_of(windows, [](qulonglong window) {
        const auto size = sizeOf(QString::number(window));
        return size.height() > 0 && size.height() <= overlayHeight;
    });
}

void openPage(const SidebarPage& page)
{
    const auto [window, size] = vocto();
    const auto y = page.y >= 0 ? page.y : size.height() + page.y;
    run("xdotool", {"mousemove", "--window", window, "60", QString::number(y), "click", "1"});
}

void clickFromTopRight(int x, int y)
{
    const auto [window, size] = vocto();
    run("xdotool",
        {"mousemove", "--window", window, QString::number(size.width() - x), QString::number(y), "click", "1"});
}

void scrollFromTopRight(int x, int y, int notches)
{
    const auto [window, size] = vocto();
    run("xdotool",
        {"mousemove", "--window", window, QString::number(size.width() - x), QString::number(y), "click", "--repeat",
            QString::number(notches), "--delay", "30", "5"});
}

} // namespace vocto::e2e
