#pragma once

#include <QByteArray>
#include <QtEndian>

namespace vocto {

/// The start of the smallest language model whose metadata and tensor table the checks accept: one layer, two
/// tokens and one tensor of 32 bytes, whose data begins right after these bytes. Anything may follow.
inline QByteArray tinyLanguageModelHead()
{
    QByteArray bytes("GGUF");
    const auto number = [&]<typename Value>(Value value) {
        const auto little = qToLittleEndian(value);
        bytes.append(reinterpret_cast<const char*>(&little), sizeof little);
    };
    const auto text = [&](const QByteArray& value) {
        number(quint64(value.size()));
        bytes.append(value);
    };
    constexpr quint32 u32 = 4, string = 8, array = 9, f32 = 0;
    number(quint32(3));
    number(quint64(1));
    number(quint64(8));
    text("general.architecture");
    number(string);
    text("llama");
    for (const auto& [key, value] :
        {std::pair{"llama.block_count", 1}, {"llama.embedding_length", 4}, {"llama.attention.head_count", 2},
            {"llama.attention.head_count_kv", 1}, {"llama.context_length", 16}, {"tokenizer.ggml.bos_token_id", 1}}) {
        text(key);
        number(u32);
        number(quint32(value));
    }
    text("tokenizer.ggml.tokens");
    number(array);
    number(string);
    number(quint64(2));
    text("a");
    text("b");
    text("token_embd.weight");
    number(quint32(2));
    number(qint64(4));
    number(qint64(2));
    number(f32);
    number(quint64(0));
    bytes.append((32 - bytes.size() % 32) % 32, '\0');
    return bytes;
}

} // namespace vocto
