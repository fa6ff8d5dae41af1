#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace vocto {

/// Runs a command line tool of the desktop to its end; gives what it printed.
QString runTool(const QString& program, const QStringList& arguments);
/// Where two texts part, for a failure's message.
std::string differenceOf(const QString& expected, const QString& actual);
/// The window that has the keyboard focus.
QString focusedWindow();

/// A terminal, the keys of which go to a file unchanged, line breaks included.
class Terminal {
public:
    Terminal();
    ~Terminal();

    QString window() const { return m_window; }
    QString received() const;
    /// Whether the terminal gets exactly that.
    bool receives(const QString& text) const;

private:
    QTemporaryDir m_folder;
    QProcess m_process;
    QString m_window;
};

/// A one-line text field of a GTK dialogue, which tells its text once Return is pressed.
class TextField {
public:
    TextField();
    ~TextField();

    QString window() const { return m_window; }
    /// Presses Return; gives what the field held.
    QString submit();

private:
    QProcess m_process;
    QString m_window;
};

} // namespace vocto
