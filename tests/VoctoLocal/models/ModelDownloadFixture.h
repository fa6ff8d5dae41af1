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

    /// A small speech model that the engine's file format accepts: header, one mel filter, one token, one tensor.
    static QByteArray speechModelBytes()
    {
        QByteArray bytes;
        const auto integer = [&](qint32 value) {
            const auto little = qToLittleEndian(value);
            bytes.append(reinterpret_cast<const char*>(&little), sizeof little);
        };
        integer(0x67676d6c);
        for (int field = 0; field < 11; ++field)
            integer(1);
        integer(1);
        integer(1);
        bytes.append(4, '\0');
        integer(1);
        integer(1);
        bytes.append('a');
        integer(1);
        integer(1);
        integer(0);
        integer(4096);
        bytes.append('t');
        bytes.append(4096 * 4, '\1');
        return bytes;
    }

    ScriptedHub hub;
};

} // namespace vocto
