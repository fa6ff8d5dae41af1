#pragma once

#include "ModelStoreFixture.h"
#include "support/ScriptedHub.h"

#include <QDirIterator>
#include <QtEndian>

namespace vocto {

/// A store whose catalogs point at a hub on loopback.
class ModelDownloadTest : public ModelStoreTest {
public:
    static constexpr auto cleanupPath = "/Qwen/qwen-GGUF/resolve/main/qwen.gguf";

    CleanupModelInfo cleanupModel(qint64 sizeBytes, const QString& path = cleanupPath) const
    {
        return {"qwen", "Qwen", sizeBytes, "cleanup", hub.url(path), false};
    }

    SpellDictionaryInfo spellDictionary() const
    {
        return {
            "uk_UA", "Українська", Language::ukrainian, 10, hub.url("/dicts/uk.aff"), hub.url("/dicts/uk.dic"), "1"};
    }

    ModelManager& openOnHub()
    {
        m_manager = std::make_unique<ModelManager>(
            m_preferences, ModelCatalogs{{cleanupModel(0)}, {spellDictionary()}, hub.origin()}, base());
        return *m_manager;
    }

    /// Every file below the store's folders, relative to the store, so that a test sees any leftover.
    QStringList filesOnDisk() const
    {
        QStringList found;
        QDirIterator entries(base(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (entries.hasNext())
            found.append(QDir(base()).relativeFilePath(entries.next()));
        found.sort();
        return found;
    }

    /// A small speech model that the engine's file format accepts: a header whose figures fit the tensors, mel
    /// filters for the engine's 201 frequency bins, one token, and the tensors that the header's figures are checked
    /// against, with one block each for the encoder and the decoder.
    static QByteArray speechModelBytes()
    {
        QByteArray bytes;
        const auto integer = [&](qint32 value) {
            const auto little = qToLittleEndian(value);
            bytes.append(reinterpret_cast<const char*>(&little), sizeof little);
        };
        integer(0x67676d6c);
        // vocabulary, audio context, width, heads, layers, text context, width, heads, layers, mels, weight type
        for (const qint32 field : {2, 2, 4, 2, 1, 2, 4, 2, 1, 1, 0})
            integer(field);
        integer(1);
        integer(201);
        bytes.append(201 * 4, '\0');
        integer(1);
        integer(1);
        bytes.append('a');
        const auto tensor = [&](const QByteArray& name, std::initializer_list<qint32> shape) {
            integer(static_cast<qint32>(shape.size()));
            integer(static_cast<qint32>(name.size()));
            integer(0);
            qint32 elements = 1;
            for (const auto dimension : shape) {
                integer(dimension);
                elements *= dimension;
            }
            bytes.append(name);
            bytes.append(elements * 4, '\1');
        };
        tensor("encoder.conv1.weight", {3, 1, 4});
        tensor("encoder.positional_embedding", {4, 2});
        tensor("encoder.blocks.0.attn_ln.weight", {4});
        tensor("decoder.positional_embedding", {4, 2});
        tensor("decoder.token_embedding.weight", {4, 2});
        tensor("decoder.blocks.0.attn_ln.weight", {4});
        return bytes;
    }
    /// Where the table of tensors of `speechModelBytes` begins.
    static constexpr qsizetype speechModelTensorTable = 4 + 11 * 4 + 8 + 201 * 4 + 4 + 4 + 1;

    ScriptedHub hub;
};

} // namespace vocto
