#pragma once

#include "Desktop.h"

#include "VoctoKit/data/SettingsManager.h"
#include "support/TestKeychainStore.h"
#include "support/Testing.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <array>

namespace vocto::e2e {

/// Human speech and what is said in it.
inline const QString spokenClip =
    "/usr/share/pocketsphinx/test/data/librivox/sense_and_sensibility_01_austen_64kb-0880.wav";
inline const QString spokenText = "he was not an ill disposed young man";

/// 500 characters of Latin, Cyrillic and emoji, ending in one that the dictation's spacing leaves alone.
QString mixedText();

/// Whether the text is what the clip says: the model gets about one word of it wrong through the microphone.
bool wasHeard(const QString& text);

struct SidebarPage {
    const char* name;
    /// Where its row is, from the window's top left, or from its bottom left when negative.
    int y;
};

/// The sidebar's rows: seven from the top, the account and the settings at the bottom.
constexpr std::array sidebarPages{SidebarPage{"home", 32}, SidebarPage{"dashboard", 69}, SidebarPage{"history", 106},
    SidebarPage{"dictionary", 143}, SidebarPage{"snippets", 180}, SidebarPage{"microphone", 217},
    SidebarPage{"models", 254}, SidebarPage{"profile", -70}, SidebarPage{"settings", -28}};

/// Acts once a second until `done` holds: a page shows its controls a moment after it is opened, and a control that
/// shows once work in the background ends takes a click only from then on.
bool repeatUntil(const std::function<void()>& act, const std::function<bool()>& done);

/// Clicks the page's row in the sidebar of Vocto's window.
void openPage(const SidebarPage& page);
/// Clicks Vocto's window at that place, from its top right.
void clickFromTopRight(int x, int y);
/// Turns the mouse wheel that many notches down over Vocto's window at that place, from its top right.
void scrollFromTopRight(int x, int y, int notches);
/// Whether Vocto's overlay is on the screen: it shows while a dictation runs, and goes a moment after the engine is
/// idle again.
bool overlayShown();

/// The built programs, driven from outside as a user would: the local service with the speech model on a free
/// loopback port, and Vocto with a home of its own, its browser played by the test. The desktop's keyring starts
/// empty with each test.
class ProgramRig : public testing::Test {
protected:
    ProgramRig();
    ~ProgramRig() override;

    void SetUp() override;

    /// Starts Vocto with these variables changed, and waits for its window.
    void startVocto(const QProcessEnvironment& changes = {});
    /// Starts Vocto with these variables changed, and waits for nothing.
    void launchVocto(const QProcessEnvironment& changes = {});
    /// Ends it as the session would, and waits for it to be gone.
    void stopVocto();
    /// Ends it at once, as a crash or a power cut would.
    void killVocto();
    /// Starts Vocto once more while it runs: that start ends at once; gives its exit code.
    int startAgain();

    /// Ends the local service at once, as a crash or a lost network would.
    void killService();
    /// Ends it as the session or ./run would, and waits for it to be gone.
    void stopService();
    /// Starts the local service again on the port that it had, and waits until it listens.
    void restartService();
    quint16 servicePort() const { return m_servicePort; }

    /// Signs in from the sign-in screen through the browser, as the user would; gives the session token that the
    /// service issued.
    QString signIn();
    /// Presses the sign-in screen's button, as the user would; gives the page that Vocto asked the browser to open.
    QUrl startSignIn();
    /// What Vocto answers the browser with when the service sends it back from a sign-in with that state.
    QByteArray callbackAnswer(const QUrl& startPage, const QString& state);
    /// The page that Vocto answered the browser with at the last sign-in, its HTML alone.
    const QByteArray& welcomePage() const { return m_welcomePage; }
    /// How many pages Vocto asked the browser to open.
    int browserPages() const;
    /// A session of the service's one account for a device of the test's own, for setting up what Vocto syncs.
    QString sessionOfAnotherDevice();
    void addSnippet(const QString& token, const QString& name, const QString& content);

    /// Speaks the clip with the hotkey (X key names such as "alt+space") held, or pressed before and after in toggle
    /// mode, while `target` has the focus. False when the focus left it meanwhile.
    [[nodiscard]] bool dictate(
        const QString& keys, HotkeyMode mode, const Terminal& target, const QString& clip = spokenClip);
    /// The same into any program, whose focus `hasFocus` tells.
    [[nodiscard]] bool dictate(
        const QString& keys, HotkeyMode mode, const std::function<bool()>& hasFocus, const QString& clip = spokenClip);
    /// Speaks the clip with Alt+Space held into a terminal of its own, and waits until the words arrive there.
    void dictateIntoTerminal();

    /// What Vocto's own files hold.
    int storedSnippets() const;
    /// The texts of the dictionary's replacement rules.
    QStringList storedRules() const;
    QStringList storedHistory() const;
    /// The texts that the dictations delivered, oldest first.
    QStringList storedFinalTexts() const;
    /// What SQLite's own check of the store says: "ok" alone when it is sound.
    QStringList storeIntegrity() const;
    bool keyringHoldsSession() const;

    /// The user's settings as Vocto reads them: written before it starts.
    TestKeychainStore secrets;
    KeychainHelper keychain{secrets};
    std::unique_ptr<SettingsManager> settings;
    QProcess vocto;

    /// More options for the local service, which starts before each test.
    QStringList serviceOptions;

private:
    QProcessEnvironment environment() const;
    void startService(quint16 port);
    QUrl confirm(const QUrl& startPage);

    QTemporaryDir m_home;
    QProcess m_service;
    quint16 m_servicePort = 0;
    QByteArray m_welcomePage;
};

} // namespace vocto::e2e
