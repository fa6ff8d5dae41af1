#include "VoctoLocal/speech/SpeechModelFile.h"

#include <QFile>
#include <QFileInfo>

#include <ggml.h>

#include <optional>

namespace vocto {

namespace {

constexpr quint32 modelMagic = 0x67676d6c; // "ggml", little-endian
constexpr int headerFields = 11;
constexpr int longestName = 4096;
constexpr int mostDimensions = 4;

/// Reads the file front to back; any read past its end marks it damaged.
class Reader {
public:
    explicit Reader(QFile& file)
        : m_file(file)
    {
    }

    qint32 integer()
    {
        qint32 value = 0;
        if (m_file.read(reinterpret_cast<char*>(&value), sizeof value) != sizeof value)
            m_complete = false;
        return value;
    }

    /// Nothing for a length that could not be worked out.
    void skip(std::optional<qint64> bytes)
    {
        if (!bytes || *bytes < 0 || *bytes > m_file.size() - m_file.pos())
            m_complete = false;
        else
            m_file.seek(m_file.pos() + *bytes);
    }

    bool atEnd() const { return m_file.atEnd(); }
    bool isComplete() const { return m_complete; }

private:
    QFile& m_file;
    bool m_complete = true;
};

/// The factors' product, or nothing when it does not fit: a damaged file may give any sizes.
std::optional<qint64> product(std::initializer_list<qint64> factors)
{
    qint64 result = 1;
    for (const auto factor : factors)
        if (__builtin_mul_overflow(result, factor, &result))
            return std::nullopt;
    return result;
}

bool skipTensor(Reader& reader)
{
    const auto dimensions = reader.integer();
    const auto nameLength = reader.integer();
    const auto type = reader.integer();
    if (dimensions < 1 || dimensions > mostDimensions || nameLength < 1 || nameLength > longestName || type < 0
        || type >= GGML_TYPE_COUNT || ggml_blck_size(static_cast<ggml_type>(type)) == 0)
        return false;
    std::array<qint64, mostDimensions> shape{1, 1, 1, 1};
    for (int index = 0; index < dimensions; ++index) {
        shape.at(index) = reader.integer();
        if (shape.at(index) < 1)
            return false;
    }
    reader.skip(nameLength);
    const auto kind = static_cast<ggml_type>(type);
    if (shape[0] % ggml_blck_size(kind) != 0)
        return false;
    reader.skip(product({static_cast<qint64>(ggml_row_size(kind, shape[0])), shape[1], shape[2], shape[3]}));
    return reader.isComplete();
}

} // namespace

SpeechModelError SpeechModelError::missing(const QString& path)
{
    return SpeechModelError(QString("The speech model %1 does not exist.").arg(path));
}

SpeechModelError SpeechModelError::notAModel(const QString& path)
{
    return SpeechModelError(QString("%1 is not a speech model.").arg(path));
}

SpeechModelError SpeechModelError::damaged(const QString& path)
{
    return SpeechModelError(
        QString("The speech model %1 is damaged or incomplete. Delete it and download it again.").arg(path));
}

SpeechModelError SpeechModelError::loadFailed(const QString& path)
{
    return SpeechModelError(QString("The speech model %1 could not be loaded.").arg(path));
}

bool SpeechModelFile::hasModelMagic(const QString& path)
{
    QFile file(path);
    quint32 magic = 0;
    return file.open(QIODevice::ReadOnly) && file.read(reinterpret_cast<char*>(&magic), sizeof magic) == sizeof magic
        && magic == modelMagic;
}

void SpeechModelFile::verify(const QString& path)
{
    if (!QFileInfo(path).isFile())
        throw SpeechModelError::missing(path);
    if (!hasModelMagic(path))
        throw SpeechModelError::notAModel(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SpeechModelError::missing(path);
    Reader reader(file);
    reader.skip(sizeof modelMagic + headerFields * sizeof(qint32));
    const auto melCount = reader.integer();
    const auto frequencyCount = reader.integer();
    reader.skip(product({melCount, frequencyCount, sizeof(float)}));
    const auto tokenCount = reader.integer();
    for (qint32 token = 0; token < tokenCount && reader.isComplete(); ++token)
        reader.skip(reader.integer());
    int tensors = 0;
    while (reader.isComplete() && !reader.atEnd()) {
        if (!skipTensor(reader))
            throw SpeechModelError::damaged(path);
        ++tensors;
    }
    if (!reader.isComplete() || melCount < 1 || frequencyCount < 1 || tokenCount < 1 || tensors == 0)
        throw SpeechModelError::damaged(path);
}

} // namespace vocto
