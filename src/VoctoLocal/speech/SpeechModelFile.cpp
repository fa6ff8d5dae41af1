#include "VoctoLocal/speech/SpeechModelFile.h"

#include <QFile>
#include <QFileInfo>

#include <ggml.h>

#include <map>
#include <optional>
#include <set>
#include <vector>

namespace vocto {

namespace {

constexpr quint32 modelMagic = 0x67676d6c; // "ggml", little-endian
constexpr int longestName = 4096;
constexpr int mostDimensions = 4;
/// The frequency bins of the engine's 400-sample Fourier transform, which the mel filters must cover exactly.
constexpr qint32 frequencyBins = 201;
/// Weight types are counted in thousands by quantisation version; the rest names the type.
constexpr qint32 quantisationFactor = 1000;

/// The header's figures, in the order of the file.
struct Header {
    qint32 vocabulary, audioContext, audioState, audioHeads, audioLayers;
    qint32 textContext, textState, textHeads, textLayers, mels, weightType;
};

/// Reads the file front to back; any read past its end marks it damaged.
class Reader {
public:
    explicit Reader(QIODevice& file)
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

    QByteArray bytes(qint32 count)
    {
        if (count < 0 || count > m_file.size() - m_file.pos()) {
            m_complete = false;
            return {};
        }
        auto text = m_file.read(count);
        if (text.size() != count)
            m_complete = false;
        return text;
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
    QIODevice& m_file;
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

using Shape = std::vector<qint64>;

/// What the table of tensors says about the figures of the header.
struct Tensors {
    std::map<QByteArray, Shape> shapes;
    std::set<int> encoderBlocks;
    std::set<int> decoderBlocks;
};

/// Notes the block that a tensor's name puts it in, as in "encoder.blocks.3.mlp.0.weight".
void noteBlock(Tensors& tensors, const QByteArray& name)
{
    for (auto [prefix, blocks] : {std::pair{QByteArrayView("encoder.blocks."), &tensors.encoderBlocks},
             std::pair{QByteArrayView("decoder.blocks."), &tensors.decoderBlocks}}) {
        if (!name.startsWith(prefix))
            continue;
        const auto rest = name.mid(prefix.size());
        bool valid = false;
        const auto index = rest.left(rest.indexOf('.')).toInt(&valid);
        if (valid && index >= 0)
            blocks->insert(index);
    }
}

bool readTensor(Reader& reader, Tensors& tensors)
{
    const auto dimensions = reader.integer();
    const auto nameLength = reader.integer();
    const auto type = reader.integer();
    if (dimensions < 1 || dimensions > mostDimensions || nameLength < 1 || nameLength > longestName || type < 0
        || type >= GGML_TYPE_COUNT || ggml_blck_size(static_cast<ggml_type>(type)) == 0)
        return false;
    Shape shape(mostDimensions, 1);
    for (int index = 0; index < dimensions; ++index) {
        shape.at(index) = reader.integer();
        if (shape.at(index) < 1)
            return false;
    }
    const auto name = reader.bytes(nameLength);
    const auto kind = static_cast<ggml_type>(type);
    if (shape[0] % ggml_blck_size(kind) != 0)
        return false;
    reader.skip(product({static_cast<qint64>(ggml_row_size(kind, shape[0])), shape[1], shape[2], shape[3]}));
    shape.resize(dimensions);
    tensors.shapes[name] = shape;
    noteBlock(tensors, name);
    return reader.isComplete();
}

/// Whether blocks 0 to count - 1, and no others, have tensors.
bool hasBlocks(const std::set<int>& blocks, qint32 count)
{
    return static_cast<qint64>(blocks.size()) == count && !blocks.empty() && *blocks.rbegin() == count - 1;
}

bool isKnownWeightType(qint32 weightType)
{
    if (weightType < 0)
        return false;
    // The engine aborts on a type that it cannot map, instead of refusing the file.
    switch (weightType % quantisationFactor) {
    case GGML_FTYPE_ALL_F32:
    case GGML_FTYPE_MOSTLY_F16:
    case GGML_FTYPE_MOSTLY_Q4_0:
    case GGML_FTYPE_MOSTLY_Q4_1:
    case GGML_FTYPE_MOSTLY_Q8_0:
    case GGML_FTYPE_MOSTLY_Q5_0:
    case GGML_FTYPE_MOSTLY_Q5_1:
    case GGML_FTYPE_MOSTLY_Q2_K:
    case GGML_FTYPE_MOSTLY_Q3_K:
    case GGML_FTYPE_MOSTLY_Q4_K:
    case GGML_FTYPE_MOSTLY_Q5_K:
    case GGML_FTYPE_MOSTLY_Q6_K:
    case GGML_FTYPE_MOSTLY_BF16:
        return true;
    default:
        return false;
    }
}

/// What is wrong with the header's figures, seen beside the tensors that the file holds; none when they hold.
/// The engine sizes its buffers and divides by these figures before it reads a tensor.
std::optional<QString> implausibility(
    const Header& header, qint32 melCount, qint32 frequencyCount, qint32 tokenCount, const Tensors& tensors)
{
    if (header.audioHeads < 1 || header.audioState < 1 || header.audioState % header.audioHeads != 0)
        return QString("%1 attention heads for an audio width of %2").arg(header.audioHeads).arg(header.audioState);
    if (header.textHeads < 1 || header.textState < 1 || header.textState % header.textHeads != 0)
        return QString("%1 attention heads for a text width of %2").arg(header.textHeads).arg(header.textState);
    if (!isKnownWeightType(header.weightType))
        return QString("unknown weight type %1").arg(header.weightType);
    if (header.mels != melCount || frequencyCount != frequencyBins)
        return QString("mel filters of %1 by %2 for %3 mel bands").arg(melCount).arg(frequencyCount).arg(header.mels);
    if (header.vocabulary < 1 || tokenCount > header.vocabulary)
        return QString("%1 tokens in a vocabulary of %2").arg(tokenCount).arg(header.vocabulary);
    if (!hasBlocks(tensors.encoderBlocks, header.audioLayers))
        return QString("%1 audio layers, %2 in the file").arg(header.audioLayers).arg(tensors.encoderBlocks.size());
    if (!hasBlocks(tensors.decoderBlocks, header.textLayers))
        return QString("%1 text layers, %2 in the file").arg(header.textLayers).arg(tensors.decoderBlocks.size());
    const std::pair<QByteArray, Shape> expected[] = {
        {"encoder.conv1.weight", {3, header.mels, header.audioState}},
        {"encoder.positional_embedding", {header.audioState, header.audioContext}},
        {"decoder.positional_embedding", {header.textState, header.textContext}},
        {"decoder.token_embedding.weight", {header.textState, header.vocabulary}},
    };
    for (const auto& [name, shape] : expected) {
        const auto found = tensors.shapes.find(name);
        if (found == tensors.shapes.end() || found->second != shape)
            return QString("the tensor %1 does not match the header").arg(QString::fromLatin1(name));
    }
    return std::nullopt;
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

SpeechModelError SpeechModelError::implausible(const QString& path, const QString& fault)
{
    return unusable(QString("The speech model %1 cannot be used: %2.").arg(path, fault));
}

SpeechModelError SpeechModelError::unusable(const QString& message)
{
    SpeechModelError error(message);
    error.m_isUnusableFile = true;
    return error;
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
    if (const auto problem = fault(file))
        throw problem->detail.isEmpty() ? SpeechModelError::damaged(path)
                                        : SpeechModelError::implausible(path, problem->detail);
}

std::optional<SpeechModelFile::Fault> SpeechModelFile::fault(QIODevice& file)
{
    Reader reader(file);
    if (reader.integer() != static_cast<qint32>(modelMagic))
        return Fault{};
    Header header{};
    for (auto* field : {&header.vocabulary, &header.audioContext, &header.audioState, &header.audioHeads,
             &header.audioLayers, &header.textContext, &header.textState, &header.textHeads, &header.textLayers,
             &header.mels, &header.weightType})
        *field = reader.integer();
    const auto melCount = reader.integer();
    const auto frequencyCount = reader.integer();
    reader.skip(product({melCount, frequencyCount, sizeof(float)}));
    const auto tokenCount = reader.integer();
    for (qint32 token = 0; token < tokenCount && reader.isComplete(); ++token)
        reader.skip(reader.integer());
    Tensors tensors;
    while (reader.isComplete() && !reader.atEnd())
        if (!readTensor(reader, tensors))
            return Fault{};
    if (!reader.isComplete() || melCount < 1 || frequencyCount < 1 || tokenCount < 1 || tensors.shapes.empty())
        return Fault{};
    if (auto detail = implausibility(header, melCount, frequencyCount, tokenCount, tensors))
        return Fault{std::move(*detail)};
    return std::nullopt;
}

} // namespace vocto
