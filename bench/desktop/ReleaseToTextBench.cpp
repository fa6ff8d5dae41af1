#include "Vocto/shell/PasteManager.h"
#include "VoctoDesktop/x11/X11Clipboard.h"
#include "VoctoDesktop/x11/X11HotkeyListener.h"
#include "VoctoDesktop/x11/X11Keyboard.h"
#include "VoctoKit/data/KeychainHelper.h"
#include "support/Bench.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <linux/input-event-codes.h>

#include <xcb/xtest.h>

namespace vocto {
namespace {

using Stopwatch = std::chrono::steady_clock;

/// A keyring that holds nothing: the settings read none of it here.
class NoSecrets final : public SecretStore {
public:
    Task<std::optional<Item>> read(QString) override { co_return std::nullopt; }
    Task<> write(QString, QString) override { co_return; }
    Task<> remove(QString) override { co_return; }
};

QString focusedTitle()
{
    QProcess tool;
    tool.start("xdotool", {"getwindowfocus", "getwindowname"});
    tool.waitForFinished();
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

/// A terminal that writes every key it gets to a file.
class Terminal {
public:
    Terminal()
    {
        m_process.start("xterm",
            {"-T", "vocto-bench", "-e", "sh", "-c", QString("stty -icanon -echo && exec cat > '%1'").arg(path())});
        // The terminal is ready once it has the focus and its shell has opened the file.
        bench::turnUntil(
            [&] { return QFile::exists(path()) && focusedTitle() == "vocto-bench"; }, std::chrono::seconds(10));
    }
    ~Terminal()
    {
        m_process.terminate();
        m_process.waitForFinished();
    }
    QString path() const { return m_folder.filePath("received"); }
    qint64 size() const { return QFile(path()).size(); }

private:
    QTemporaryDir m_folder;
    QProcess m_process;
};

/// From the release of the hotkey to the dictated text in a terminal, when the text is at hand at once: the part of
/// the dictation's road that is the desktop's.
void releaseToText(benchmark::State& state, PasteMethod method)
{
    QTemporaryDir folder;
    NoSecrets secrets;
    KeychainHelper keychain(secrets);
    SettingsManager settings(std::make_unique<Preferences>(folder.filePath("suite.json")), keychain);
    settings.setPasteMethod(method);
    SystemClock clock;
    x11::Connection connection;
    X11Clipboard clipboard;
    X11Keyboard keyboard(connection, clock);
    PasteManager manager(settings, clipboard, keyboard);
    X11HotkeyListener listener(&connection);
    if (listener.listen({KEY_SPACE, Modifier::alt}) != HotkeyListener::Outcome::listening) {
        state.SkipWithError("the hotkey could not be taken");
        return;
    }
    const Terminal terminal;
    const QString text = "Привіт, world 👋 ";
    const auto expected = text.toUtf8().size();
    std::optional<Task<>> paste;
    QObject::connect(&listener, &HotkeyListener::released, [&] { paste.emplace(manager.paste(text)); });

    const auto send = [&](std::uint8_t type, int evdevCode) {
        xcb_test_fake_input(connection.get(), type, evdevCode + 8, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    };
    std::vector<double> times;
    for (auto _ : state) {
        for (int round = 0; round < 30; ++round) {
            const auto before = terminal.size();
            send(XCB_KEY_PRESS, KEY_LEFTALT);
            send(XCB_KEY_PRESS, KEY_SPACE);
            connection.sync();
            const auto released = Stopwatch::now();
            send(XCB_KEY_RELEASE, KEY_SPACE);
            send(XCB_KEY_RELEASE, KEY_LEFTALT);
            connection.flush();
            if (!bench::turnUntil([&] { return terminal.size() >= before + expected; }, std::chrono::seconds(10))) {
                state.SkipWithError("the text never arrived");
                return;
            }
            times.push_back(std::chrono::duration<double, std::milli>(Stopwatch::now() - released).count());
            bench::turnUntil([&] { return paste && paste->isReady(); });
        }
    }
    bench::report(state, "paste.release_to_text_" + rawValue(method).toStdString(), bench::median(times), "ms");
}
BENCHMARK_CAPTURE(releaseToText, auto, PasteMethod::automatic) -> Iterations(1) -> Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(releaseToText, keystroke, PasteMethod::keystroke)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vocto
