#pragma once

#include "VoctoKit/data/Preferences.h"
#include "VoctoLocal/models/ModelManager.h"
#include "support/Testing.h"

#include <QDir>
#include <QFile>

#include <memory>

namespace vocto {

/// A store in a folder of its own, with a little model file wherever a test puts one.
class ModelStoreTest : public testing::Test {
public:
    QString base() const { return m_folder.filePath("Vocto"); }
    QString whisper() const { return base() + "/whisper-models"; }
    QString repository() const { return whisper() + "/models/ggerganov/whisper.cpp"; }
    QString outside(const QString& name) const { return m_folder.filePath(name); }

    static void write(const QString& path, const QByteArray& contents)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(contents);
    }

    /// A folder holding what the scan takes for a speech model.
    static QString writeModel(const QString& folder, qsizetype size = 1000)
    {
        QByteArray contents("lmgg");
        contents.append(size - contents.size(), 'w');
        write(folder + "/ggml-model.bin", contents);
        return folder;
    }

    static void link(const QString& target, const QString& link)
    {
        QDir().mkpath(QFileInfo(link).path());
        ASSERT_TRUE(QFile::link(target, link)) << link.toStdString();
    }

    void remember(const QString& id, const QString& folder)
    {
        m_preferences.set<QString>("speechModelPath_" + id, folder);
    }

    ModelManager& open()
    {
        m_manager = std::make_unique<ModelManager>(m_preferences, catalogs(), base());
        return *m_manager;
    }

    static ModelCatalogs catalogs()
    {
        return {{{"qwen", "Qwen", 10, "cleanup", QUrl("https://hub.example/qwen.gguf"), true}},
            {{"uk_UA", "Українська", Language::ukrainian, 10, QUrl("https://web.example/uk_UA.aff"),
                QUrl("https://web.example/uk_UA.dic"), "1"}},
            QUrl("https://hub.example")};
    }

    QTemporaryDir m_folder;
    Preferences m_preferences{m_folder.filePath("preferences.json")};
    std::unique_ptr<ModelManager> m_manager;
};

} // namespace vocto
