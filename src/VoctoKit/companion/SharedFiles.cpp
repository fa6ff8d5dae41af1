#include "VoctoKit/companion/SharedFiles.h"

#include "VoctoKit/base/Files.h"
#include "VoctoKit/base/Json.h"
#include "VoctoKit/base/Text.h"

#include <fcntl.h>
#include <unistd.h>

namespace vocto {

namespace {

constexpr auto resultFileName = "transcription_result.txt";
constexpr auto deliveryLogName = "delivery_log.jsonl";
constexpr qint64 repeatWindowMilliseconds = 5000;

class Descriptor {
public:
    Descriptor(const QString& path, int flags)
        : m_descriptor(open(QFile::encodeName(path).constData(), flags | O_CLOEXEC))
    {
    }
    ~Descriptor()
    {
        if (m_descriptor >= 0)
            close(m_descriptor);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    bool isOpen() const { return m_descriptor >= 0; }
    int get() const { return m_descriptor; }

private:
    int m_descriptor;
};

std::optional<QString> readWhole(const QString& path)
{
    const Descriptor file(path, O_RDONLY);
    if (!file.isOpen())
        return std::nullopt;
    const auto size = lseek(file.get(), 0, SEEK_END);
    if (size < 1 || lseek(file.get(), 0, SEEK_SET) != 0)
        return std::nullopt;
    QByteArray bytes(size, '\0');
    const auto count = read(file.get(), bytes.data(), bytes.size());
    if (count <= 0)
        return std::nullopt;
    bytes.truncate(count);
    return text::fromUtf8(bytes);
}

/// Replaces the contents of a file that exists; creates none.
void overwrite(const QString& path, const QByteArray& contents)
{
    const Descriptor file(path, O_WRONLY | O_TRUNC);
    if (file.isOpen() && !contents.isEmpty()) [[maybe_unused]]
        const auto written = write(file.get(), contents.constData(), contents.size());
}

/// Creates the file when it is missing; false when it cannot be had.
bool ensureFile(const QString& path)
{
    try {
        files::createFile(path);
        return true;
    } catch (const FileError&) {
        return false;
    }
}

/// A JSON string, every character that needs it escaped.
QString quoted(const QString& text)
{
    QString result = "\"";
    for (const QChar character : text) {
        if (character == '\\' || character == '"')
            result += '\\' + QString(character);
        else if (character == '\n')
            result += "\\n";
        else if (character.unicode() < 0x20)
            result += QString("\\u%1").arg(character.unicode(), 4, 16, QChar('0'));
        else
            result += character;
    }
    return result + '"';
}

} // namespace

SharedFiles::SharedFiles(std::optional<QString> container, const Clock& clock)
    : m_container(std::move(container))
    , m_clock(clock)
{
}

void SharedFiles::writeTranscriptionResult(const QString& text)
{
    if (const auto path = pathOf(resultFileName); path && ensureFile(*path))
        overwrite(*path, text.toUtf8());
}

std::optional<QString> SharedFiles::readTranscriptionResult() const
{
    const auto path = pathOf(resultFileName);
    return path ? readWhole(*path) : std::nullopt;
}

void SharedFiles::clearTranscriptionResult()
{
    if (const auto path = pathOf(resultFileName))
        overwrite(*path, {});
}

void SharedFiles::appendDeliveryLog(const QString& source, qint64 length, const QString& preview, const QString& insert)
{
    const auto path = pathOf(deliveryLogName);
    if (!path || !ensureFile(*path) || repeatsLastLine(preview))
        return;
    // The members in this order, with no white space: a reader may compare lines as text.
    const auto line = QString(R"({"ts":%1,"src":%2,"len":%3,"preview":%4,"insert":%5})")
                          .arg(quoted(m_clock.now().toUTC().toString("yyyy-MM-ddTHH:mm:ssZ")), quoted(source),
                              QString::number(length), quoted(preview), quoted(insert))
                          .toUtf8()
        + '\n';
    {
        const Descriptor file(*path, O_WRONLY | O_APPEND);
        if (!file.isOpen())
            return;
        [[maybe_unused]] const auto written = write(file.get(), line.constData(), line.size());
    }
    trimDeliveryLog(deliveryLogLength);
}

QStringList SharedFiles::deliveryLogLines() const
{
    const auto path = pathOf(deliveryLogName);
    const auto contents = path ? readWhole(*path) : std::nullopt;
    return contents ? contents->split('\n', Qt::SkipEmptyParts) : QStringList();
}

void SharedFiles::clearDeliveryLog()
{
    if (const auto path = pathOf(deliveryLogName))
        overwrite(*path, {});
}

void SharedFiles::trimDeliveryLog(int maximum)
{
    const auto lines = deliveryLogLines();
    const auto path = pathOf(deliveryLogName);
    if (lines.size() <= maximum || !path)
        return;
    overwrite(*path, (lines.sliced(lines.size() - maximum).join('\n') + '\n').toUtf8());
}

std::optional<QString> SharedFiles::pathOf(const char* name) const
{
    return m_container ? std::optional(*m_container + '/' + name) : std::nullopt;
}

bool SharedFiles::repeatsLastLine(const QString& preview) const
{
    const auto lines = deliveryLogLines();
    if (lines.isEmpty())
        return false;
    QJsonObject last;
    try {
        last = json::fromValue<QJsonObject>(json::parse(lines.last().toUtf8()));
    } catch (const json::DecodingError&) {
        return false;
    }
    const auto time = QDateTime::fromString(last.value("ts").toString(), Qt::ISODate);
    return last.value("preview").isString() && last.value("preview").toString() == preview && time.isValid()
        && time.timeSpec() != Qt::LocalTime && time.msecsTo(m_clock.now()) < repeatWindowMilliseconds;
}

} // namespace vocto
