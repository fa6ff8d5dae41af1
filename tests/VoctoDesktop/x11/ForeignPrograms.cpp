#include "ForeignPrograms.h"

#include "support/Programs.h"
#include "support/Testing.h"

#include <QFile>

namespace vocto {

namespace {

/// Waits until the window of that title has the focus; gives its id.
QString awaitFocus(const QString& title)
{
    QString window;
    const bool focused = eventually([&] {
        window = focusedWindow();
        return !window.isEmpty() && runTool("xdotool", {"getwindowname", window}) == title;
    });
    if (!focused)
        throw std::runtime_error("the window " + title.toStdString() + " never got the focus");
    return window;
}

} // namespace

QString runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

std::string differenceOf(const QString& expected, const QString& actual)
{
    const auto wanted = expected.toUcs4();
    const auto got = actual.toUcs4();
    qsizetype index = 0;
    while (index < wanted.size() && index < got.size() && wanted[index] == got[index])
        ++index;
    const auto excerpt = [&](const auto& text) {
        const auto from = std::max<qsizetype>(0, index - 5);
        return QString::fromUcs4(
            reinterpret_cast<const char32_t*>(text.data()) + from, std::min<qsizetype>(15, text.size() - from))
            .toStdString();
    };
    return "at character " + std::to_string(index) + " of " + std::to_string(wanted.size()) + ": expected \""
        + excerpt(wanted) + "\", got \"" + excerpt(got) + "\" of " + std::to_string(got.size());
}

QString focusedWindow()
{
    return runTool("xdotool", {"getwindowfocus"});
}

Terminal::Terminal()
{
    // Raw input, so that every key arrives at once; Return still becomes a line feed.
    const auto command = QString("stty -icanon -echo && exec cat > '%1'").arg(m_folder.filePath("received"));
    endWithThisProgram(m_process);
    m_process.start("xterm", {"-T", "vocto-terminal", "-e", "sh", "-c", command});
    m_window = awaitFocus("vocto-terminal");
}

Terminal::~Terminal()
{
    m_process.terminate();
    m_process.waitForFinished();
}

QString Terminal::received() const
{
    QFile file(m_folder.filePath("received"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool Terminal::receives(const QString& text) const
{
    return eventually([&] { return received() == text; });
}

TextField::TextField()
{
    endWithThisProgram(m_process);
    m_process.start("zenity", {"--entry", "--title", "vocto-field", "--text", "Dictate here"});
    m_window = awaitFocus("vocto-field");
}

TextField::~TextField()
{
    m_process.kill();
    m_process.waitForFinished();
}

QString TextField::submit()
{
    runTool("xdotool", {"key", "Return"});
    if (!eventually([&] { return m_process.state() == QProcess::NotRunning; }))
        return "(the field never closed)";
    auto text = QString::fromUtf8(m_process.readAllStandardOutput());
    if (text.endsWith('\n'))
        text.chop(1);
    return text;
}

} // namespace vocto
