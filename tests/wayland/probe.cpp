// A program to dictate into on a Wayland desktop, natively or through Xwayland (QT_QPA_PLATFORM chooses):
// a text area that writes what it holds, and when it gains or loses the focus, to a file.
//   probe TITLE FILE
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QWindow>

namespace {

QFile* journal = nullptr;

void write(const QString& line)
{
    journal->write(line.toUtf8() + '\n');
    journal->flush();
}

/// Notes every key that reaches the program, so that a lost paste shows whether its keys came.
class KeyJournal : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
            const auto* key = static_cast<QKeyEvent*>(event);
            write(QStringLiteral("KEY %1 %2").arg(key->key(), 0, 16).arg(int(key->modifiers()), 0, 16));
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    const auto arguments = QApplication::arguments();
    if (arguments.size() != 3)
        return 2;
    QFile file(arguments[2]);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return 1;
    journal = &file;
    write("PLATFORM " + QGuiApplication::platformName());
    KeyJournal keys;
    QApplication::instance()->installEventFilter(&keys);

    QPlainTextEdit field;
    field.setWindowTitle(arguments[1]);
    field.resize(800, 200);
    // The whole text after every change, percent-encoded so that its newlines stay inside one line of the file.
    QObject::connect(&field, &QPlainTextEdit::textChanged,
        [&field] { write("TEXT " + QString::fromLatin1(field.toPlainText().toUtf8().toPercentEncoding(" "))); });
    QObject::connect(
        qApp, &QGuiApplication::focusWindowChanged, [](QWindow* window) { write(window ? "FOCUS in" : "FOCUS out"); });
    field.show();
    field.activateWindow();
    field.setFocus();
    return QApplication::exec();
}
