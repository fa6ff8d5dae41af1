#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace vocto::e2e {

/// Runs a program of the desktop to its end; gives what it printed, empty when it failed.
QString run(const QString& program, const QStringList& arguments);

/// The title of the window that has the keyboard focus.
QString focusedTitle();
/// The visible windows with this exact title.
QList<qulonglong> windowsNamed(const QString& title);
/// Presses or lets go of keys by their X names ("alt+space", "Alt_R"), as the user's keyboard would.
void keyDown(const QString& keys);
void keyUp(const QString& keys);
void tap(const QString& keys);

/// Whether some program records from the microphone: Vocto does while it listens.
bool microphoneInUse();
/// Speaks the clip into the desktop's microphone; false when it could not be played.
bool speak(const QString& clip);

/// How the desktop's sound server goes away: asked to, or at once, as in a crash.
enum class Ending { asked, crash };
/// Ends the desktop's sound server and waits until nobody can reach it.
void stopSoundServer(Ending ending);
/// Starts it again as the desktop first did, with the same devices and defaults, and waits until it answers.
void startSoundServer();

/// The clip spoken into the desktop's microphone while the test goes on.
class Utterance {
public:
    explicit Utterance(const QString& clip);
    ~Utterance();
    Utterance(const Utterance&) = delete;
    Utterance& operator=(const Utterance&) = delete;

    bool isOver() const { return m_player.state() == QProcess::NotRunning; }
    /// Over, and played whole.
    bool wasSpoken() const;

private:
    QProcess m_player;
};

/// A terminal whose shell writes every character it gets to a file, as typed, with nothing echoed.
class Terminal {
public:
    Terminal();
    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    /// Ready once it has the focus and its shell has opened the file.
    bool isReady() const;
    bool hasFocus() const { return focusedTitle() == m_title; }
    /// Everything it got so far, as UTF-8 text.
    QString text() const;

private:
    QString path() const { return m_folder.filePath("received"); }

    QTemporaryDir m_folder;
    QString m_title;
    QProcess m_process;
};

} // namespace vocto::e2e
