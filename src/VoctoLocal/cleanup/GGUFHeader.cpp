#include "VoctoLocal/cleanup/GGUFHeader.h"

#include <QHash>
#include <QIODevice>
#include <QVariant>

#include <ggml.h>

namespace vocto::GGUFHeader {

namespace {

constexpr quint64 mostTensors = 1 << 20;
constexpr quint64 mostKeys = 1 << 16;
constexpr quint64 longestKey = 1 << 16;
constexpr quint64 longestTensorName = 64; // the engine's own limit on a tensor's name, its end included
constexpr quint32 mostDimensions = 4;
constexpr qint64 mostLayers = 4096;
constexpr qint64 mostHeads = 4096;
constexpr qint64 widest = 1 << 20;
constexpr qint64 longestContext = 1LL << 26;
constexpr qint64 largestVocabulary = 1 << 24;
constexpr quint32 defaultAlignment = 32;

enum class Type : quint32 { u8, i8, u16, i16, u32, i32, f32, boolean, string, array, u64, i64, f64, count };

/// Thrown while reading; caught at the top.
struct Refusal {
    QString reason;
};

class Reader {
public:
    explicit Reader(QIODevice& file)
        : m_file(file)
    {
    }

    template <typename Value>
    Value number()
    {
        Value value{};
        if (m_file.read(reinterpret_cast<char*>(&value), sizeof value) != sizeof value)
            throw Refusal{"the file ends inside its header"};
        return value;
    }

    QByteArray string(quint64 longest)
    {
        const auto length = number<quint64>();
        if (length > longest || length > remaining())
            throw Refusal{QString("a text of %1 bytes in the header").arg(length)};
        return m_file.read(static_cast<qint64>(length));
    }

    void skip(quint64 bytes)
    {
        if (bytes > remaining())
            throw Refusal{"the file ends inside its header"};
        m_file.seek(m_file.pos() + static_cast<qint64>(bytes));
    }

    quint64 remaining() const { return static_cast<quint64>(std::max<qint64>(0, m_file.size() - m_file.pos())); }
    qint64 position() const { return m_file.pos(); }
    qint64 size() const { return m_file.size(); }

private:
    QIODevice& m_file;
};

quint64 sizeOf(Type type)
{
    switch (type) {
    case Type::u8:
    case Type::i8:
    case Type::boolean:
        return 1;
    case Type::u16:
    case Type::i16:
        return 2;
    case Type::u32:
    case Type::i32:
    case Type::f32:
        return 4;
    case Type::u64:
    case Type::i64:
    case Type::f64:
        return 8;
    default:
        return 0;
    }
}

/// An integer as a 64-bit signed number, none for a value that is no integer or does not fit.
std::optional<qint64> integerOf(Reader& reader, Type type)
{
    switch (type) {
    case Type::u8:
        return reader.number<quint8>();
    case Type::i8:
        return reader.number<qint8>();
    case Type::u16:
        return reader.number<quint16>();
    case Type::i16:
        return reader.number<qint16>();
    case Type::u32:
        return reader.number<quint32>();
    case Type::i32:
        return reader.number<qint32>();
    case Type::u64: {
        const auto value = reader.number<quint64>();
        return value > static_cast<quint64>(std::numeric_limits<qint64>::max()) ? std::nullopt
                                                                                : std::optional<qint64>(value);
    }
    case Type::i64:
        return reader.number<qint64>();
    default:
        reader.skip(sizeOf(type));
        return std::nullopt;
    }
}

/// The figures of the metadata that are checked: integers, texts, and the lengths of arrays.
struct Metadata {
    QHash<QByteArray, qint64> integers;
    QHash<QByteArray, QByteArray> texts;
    QHash<QByteArray, qint64> arrayLengths;
};

void readValue(Reader& reader, Metadata& metadata, const QByteArray& key)
{
    const auto type = static_cast<Type>(reader.number<quint32>());
    if (type == Type::string) {
        metadata.texts.insert(key, reader.string(reader.remaining()));
        return;
    }
    if (type == Type::array) {
        const auto elementType = static_cast<Type>(reader.number<quint32>());
        const auto count = reader.number<quint64>();
        // Every element takes at least one byte, a text at least its length.
        if (count > reader.remaining())
            throw Refusal{QString("%1 holds %2 values").arg(QString::fromUtf8(key)).arg(count)};
        if (elementType == Type::string)
            for (quint64 index = 0; index < count; ++index)
                reader.string(reader.remaining());
        else if (const auto size = sizeOf(elementType); size != 0 && count <= reader.remaining() / size)
            reader.skip(count * size);
        else
            throw Refusal{QString("%1 is an array of an unknown type").arg(QString::fromUtf8(key))};
        metadata.arrayLengths.insert(key, static_cast<qint64>(count));
        return;
    }
    if (type >= Type::count)
        throw Refusal{QString("%1 has an unknown type").arg(QString::fromUtf8(key))};
    if (const auto value = integerOf(reader, type))
        metadata.integers.insert(key, *value);
}

/// Checks a figure that the engine takes from the metadata: `required` ones must be there.
void checkFigure(const Metadata& metadata, const QByteArray& key, qint64 least, qint64 most, bool required)
{
    if (!metadata.integers.contains(key)) {
        if (required && !metadata.arrayLengths.contains(key))
            throw Refusal{QString("%1 is missing").arg(QString::fromUtf8(key))};
        return;
    }
    const auto value = metadata.integers.value(key);
    if (value < least || value > most)
        throw Refusal{QString("%1 is %2").arg(QString::fromUtf8(key)).arg(value)};
}

void checkFigures(const Metadata& metadata)
{
    const auto architecture = metadata.texts.value("general.architecture");
    if (architecture.isEmpty())
        throw Refusal{"general.architecture is missing"};
    const auto key = [&](const char* name) { return architecture + '.' + name; };
    checkFigure(metadata, key("block_count"), 1, mostLayers, true);
    checkFigure(metadata, key("context_length"), 1, longestContext, false);
    checkFigure(metadata, key("embedding_length"), 1, widest, true);
    checkFigure(metadata, key("feed_forward_length"), 0, widest, false);
    checkFigure(metadata, key("attention.head_count"), 1, mostHeads, false);
    checkFigure(metadata, key("attention.head_count_kv"), 1, mostHeads, false);
    checkFigure(metadata, key("attention.key_length"), 1, widest, false);
    checkFigure(metadata, key("attention.value_length"), 1, widest, false);
    checkFigure(metadata, key("rope.dimension_count"), 0, widest, false);
    checkFigure(metadata, key("vocab_size"), 1, largestVocabulary, false);
    const auto heads = metadata.integers.value(key("attention.head_count"), 0);
    const auto keyValueHeads = metadata.integers.value(key("attention.head_count_kv"), heads);
    if (heads > 0 && keyValueHeads > 0 && heads % keyValueHeads != 0)
        throw Refusal{QString("%1 attention heads share %2 key heads").arg(heads).arg(keyValueHeads)};
    const auto width = metadata.integers.value(key("embedding_length"));
    if (heads > 0 && !metadata.integers.contains(key("attention.key_length")) && width % heads != 0)
        throw Refusal{QString("%1 attention heads for a width of %2").arg(heads).arg(width)};
    const auto tokens = metadata.arrayLengths.value("tokenizer.ggml.tokens", -1);
    if (tokens == 0 || tokens > largestVocabulary)
        throw Refusal{QString("a vocabulary of %1 tokens").arg(tokens)};
    for (const char* special : {"tokenizer.ggml.bos_token_id", "tokenizer.ggml.eos_token_id",
             "tokenizer.ggml.padding_token_id", "tokenizer.ggml.unknown_token_id"})
        if (tokens > 0 && metadata.integers.contains(special) && metadata.integers.value(special) >= tokens
            && metadata.integers.value(special) != std::numeric_limits<quint32>::max())
            throw Refusal{QString("%1 is %2 in a vocabulary of %3 tokens")
                    .arg(special)
                    .arg(metadata.integers.value(special))
                    .arg(tokens)};
}

/// The tensors' data must lie inside the file after the header, each at an aligned offset.
void checkTensors(Reader& reader, quint64 count, quint64 alignment)
{
    struct Extent {
        quint64 offset;
        quint64 bytes;
    };
    std::vector<Extent> extents;
    extents.reserve(count);
    for (quint64 index = 0; index < count; ++index) {
        const auto name = reader.string(longestTensorName - 1);
        const auto dimensions = reader.number<quint32>();
        if (dimensions < 1 || dimensions > mostDimensions)
            throw Refusal{QString("the tensor %1 has %2 dimensions").arg(QString::fromUtf8(name)).arg(dimensions)};
        std::array<qint64, mostDimensions> shape{1, 1, 1, 1};
        for (quint32 dimension = 0; dimension < dimensions; ++dimension) {
            shape.at(dimension) = reader.number<qint64>();
            if (shape.at(dimension) < 1)
                throw Refusal{QString("the tensor %1 has an empty dimension").arg(QString::fromUtf8(name))};
        }
        const auto type = reader.number<quint32>();
        const auto offset = reader.number<quint64>();
        if (type >= GGML_TYPE_COUNT || ggml_blck_size(static_cast<ggml_type>(type)) == 0
            || ggml_type_size(static_cast<ggml_type>(type)) == 0)
            throw Refusal{QString("the tensor %1 has the unknown type %2").arg(QString::fromUtf8(name)).arg(type)};
        const auto kind = static_cast<ggml_type>(type);
        qint64 elements = 1;
        for (const auto extent : shape)
            if (__builtin_mul_overflow(elements, extent, &elements))
                throw Refusal{QString("the tensor %1 is too large").arg(QString::fromUtf8(name))};
        if (shape[0] % ggml_blck_size(kind) != 0 || offset % alignment != 0)
            throw Refusal{QString("the tensor %1 is misshapen").arg(QString::fromUtf8(name))};
        quint64 bytes = 0;
        if (__builtin_mul_overflow(static_cast<quint64>(elements / ggml_blck_size(kind)), ggml_type_size(kind), &bytes))
            throw Refusal{QString("the tensor %1 is too large").arg(QString::fromUtf8(name))};
        extents.push_back({offset, bytes});
    }
    const auto headerEnd = static_cast<quint64>(reader.position());
    const auto dataStart = (headerEnd + alignment - 1) / alignment * alignment;
    const auto dataSize = static_cast<quint64>(reader.size()) > dataStart ? reader.size() - dataStart : 0;
    for (const auto& extent : extents)
        if (extent.offset > dataSize || extent.bytes > dataSize - extent.offset)
            throw Refusal{"a tensor lies beyond the end of the file (likely a cut-off download)"};
}

} // namespace

std::optional<QString> fault(QIODevice& file)
{
    try {
        Reader reader(file);
        if (reader.number<quint32>() != 0x46554747) // "GGUF", little-endian
            throw Refusal{"no GGUF magic"};
        const auto version = reader.number<quint32>();
        if (version != 2 && version != 3)
            throw Refusal{QString("GGUF version %1").arg(version)};
        const auto tensors = reader.number<quint64>();
        const auto keys = reader.number<quint64>();
        if (tensors == 0 || tensors > mostTensors || keys > mostKeys)
            throw Refusal{QString("%1 tensors and %2 metadata keys").arg(tensors).arg(keys)};
        Metadata metadata;
        for (quint64 index = 0; index < keys; ++index) {
            const auto key = reader.string(longestKey);
            readValue(reader, metadata, key);
        }
        const auto alignment = metadata.integers.value("general.alignment", defaultAlignment);
        if (alignment < 1 || alignment > (1 << 16) || (alignment & (alignment - 1)) != 0)
            throw Refusal{QString("an alignment of %1").arg(alignment)};
        checkFigures(metadata);
        checkTensors(reader, tensors, static_cast<quint64>(alignment));
        return std::nullopt;
    } catch (const Refusal& refusal) {
        return refusal.reason;
    }
}

} // namespace vocto::GGUFHeader
