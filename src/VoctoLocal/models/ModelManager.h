#pragma once

#include "VoctoKit/base/Async.h"
#include "VoctoKit/base/SerialWorker.h"
#include "VoctoLocal/models/FileDownloader.h"
#include "VoctoLocal/models/ModelFolders.h"
#include "VoctoLocal/models/ModelRecords.h"
#include "VoctoLocal/models/ModelVerification.h"
#include "VoctoLocal/spelling/HunspellSpellChecker.h"
#include "VoctoLocal/spelling/SpellDictionaryCatalog.h"
#include "VoctoLocal/transcription/LocalTranscriptionBackend.h"

#include <QMap>
#include <QObject>
#include <QSet>

#include <memory>
#include <optional>
#include <vector>

namespace vocto {

class Preferences;

/// What the store needs to know of the other catalogs, and where the speech models are published.
struct ModelCatalogs {
    std::vector<CleanupModelInfo> cleanupModels;
    std::vector<SpellDictionaryInfo> spellDictionaries;
    QUrl modelHub;
};

/// The one store of the models that can be downloaded for work on this machine: their folders, which are on disk,
/// which speech and cleanup models are active, and the loaded speech pipeline. State lives on the main thread;
/// `changed` tells the pages and backends to read it again.
class ModelManager final : public QObject, public SpeechModelSource, public SpellDictionarySource {
    Q_OBJECT

public:
    /// Creates the folders and scans them. The Vocto data folder when `baseDirectory` is empty.
    ModelManager(Preferences& preferences, ModelCatalogs catalogs, const QString& baseDirectory = {});

    const ModelFolders& folders() const { return m_folders; }
    const ModelCatalogs& catalogs() const { return m_catalogs; }

    const std::vector<SpeechModelInfo>& availableSpeechModels() const { return m_availableSpeechModels; }
    QSet<QString> downloadedSpeechModels() const;
    const QMap<QString, QString>& speechModelPaths() const { return m_speechModelPaths; }
    const std::optional<SpeechModelInfo>& activeSpeechModel() const { return m_activeSpeechModel; }
    const QSet<QString>& downloadedCleanupModels() const { return m_downloadedCleanupModels; }
    const std::optional<CleanupModelInfo>& activeCleanupModel() const { return m_activeCleanupModel; }
    const QSet<QString>& downloadedSpellDictionaries() const { return m_downloadedSpellDictionaries; }
    const QMap<QString, double>& downloadProgress() const { return m_downloadProgress; }
    bool isLoadingModel() const { return m_isLoadingModel; }
    int storageVersion() const { return m_storageVersion; }

    bool isSpeechModelDownloaded(const QString& id) const { return m_speechModelPaths.contains(id); }
    bool isCleanupModelDownloaded(const QString& id) const { return m_downloadedCleanupModels.contains(id); }
    bool isSpellDictionaryDownloaded(const QString& id) const { return m_downloadedSpellDictionaries.contains(id); }
    /// Where the model's file is or would be.
    QString cleanupModelURL(const QString& id) const;
    /// The affix file and the word list of a downloaded dictionary.
    std::optional<std::pair<QString, QString>> spellDictionaryPaths(const QString& id) const;
    void rescanSpellDictionaries();

    void restoreActiveCleanupModel();
    /// Only a downloaded model can be chosen; the cleanup loads it when it next needs it.
    void activateCleanupModel(const CleanupModelInfo& model);

    void refreshSpeechCatalog();
    /// The remembered model, when it is still on disk; a failure is logged.
    Task<void> restoreActiveSpeechModel();
    /// Loads the model and gives its decoder the dictionary bias. The previous model is unloaded first.
    Task<void> activateSpeechModel(SpeechModelInfo model);
    /// Removes the model's folders, never anything outside "whisper-models"; the last model takes the whole folder
    /// with it, unless a speech download runs. A failed removal throws and leaves the records as they were.
    void deleteSpeechModel(const QString& id);
    void resetWhisperDirectory();

    /// Fetches the model's file from the hub and records it once it has passed its checks. The download is written
    /// beside the model's place and takes its name only then, so that an interrupted one is never taken for a
    /// model. Nothing happens for a model on disk; a second download of the same model is refused.
    Task<void> downloadSpeechModel(SpeechModelInfo model);
    Task<void> downloadCleanupModel(CleanupModelInfo model);
    /// Removes a downloaded model whose file the engine refused, so that it is never loaded again, and keeps the
    /// reason for its row until the next download.
    void refuseCleanupModel(const QString& id, const QString& reason);
    /// Throws only when the model's file cannot be removed; then nothing else changes. `onCleanupModelDeleted` runs
    /// after every deletion, once this has returned.
    void deleteCleanupModel(const QString& id);
    std::function<Task<>()> onCleanupModelDeleted;

    const std::vector<SpellDictionaryInfo>& availableSpellDictionaries() const { return m_catalogs.spellDictionaries; }
    /// Both files, or neither: a dictionary whose word list fails loses its affix file too.
    Task<void> downloadSpellDictionary(SpellDictionaryInfo info);
    void deleteSpellDictionary(const QString& id);
    std::optional<SpellDictionaryFiles> spellDictionaryFiles(Language language) const override;
    /// The same as `refuseCleanupModel` for a dictionary whose files spelling refused.
    void refuseSpellDictionary(const QString& id, const QString& reason) override;
    /// Why a model or dictionary was removed as unusable since its last download; empty when it was not.
    QString refusal(const QString& id) const { return m_refusals.value(id); }

    /// Stops the running download of a model or dictionary; it then fails with `DownloadError::Reason::cancelled`
    /// and leaves nothing behind.
    void cancelDownload(const QString& id);

    /// Bytes of the speech and cleanup models on disk.
    qint64 totalStorageBytes() const;
    /// Deletes what no record owns, the files of interrupted downloads, and "whisper-models" when no speech model
    /// is left; the bytes freed. Nothing happens while a speech model downloads. The folders are walked on the
    /// store's disk thread.
    Task<qint64> reclaimResidualStorage();

    std::shared_ptr<SpeechPipeline> loadedSpeechPipeline() const override { return m_loadedSpeechPipeline; }
    QString activeSpeechModelId() const override;
    std::shared_ptr<DictionaryLogitsFilter> dictionaryFilter() const override { return m_dictionaryFilter; }

    /// For the downloads: one entry while each runs, the completed fraction.
    void setDownloadProgress(const QString& id, std::optional<double> fraction);

Q_SIGNALS:
    void changed();

private:
    enum class Reports { fractions, none };
    using FileCheck = std::function<void(const QString& path)>;

    /// Downloads `from` beside `destination`, checks it off the main thread and only then gives it its name. The
    /// download stops at a margin over the size that the catalogue gives, or at a generous limit without one.
    Task<void> downloadWithProgress(QUrl from, QString progressKey, QString destination,
        std::optional<qint64> catalogueSize, FileCheck check, Reports reports);
    Task<void> fetchSpellDictionaryFile(
        QUrl from, QString destination, QString progressKey, ModelVerification::SpellFile kind, qint64 catalogueSize);
    /// Adds the progress entry, or throws when the same download already runs.
    void beginDownload(const QString& id);
    void endDownload(const QString& id);
    QStringList spellDictionaryIds() const;
    bool isSpeechDownloadRunning() const;
    /// Never fails: a model that cannot decode silence is still activated, and says so in the log.
    Task<void> warmUpSpeechPipeline(std::shared_ptr<SpeechPipeline> pipeline);
    void unloadSpeechModel();
    void forgetSpeechModel(const QString& id);
    void forgetCleanupModel(const QString& id);
    /// Keeps what the user is told of a file that was removed as unusable, and logs it.
    void recordRefusal(const QString& id, const QString& kind, const QString& reason);

    Preferences& m_preferences;
    ModelCatalogs m_catalogs;
    ModelFolders m_folders;
    std::vector<SpeechModelInfo> m_availableSpeechModels;
    QMap<QString, QString> m_speechModelPaths;
    std::optional<SpeechModelInfo> m_activeSpeechModel;
    std::shared_ptr<SpeechPipeline> m_loadedSpeechPipeline;
    std::shared_ptr<DictionaryLogitsFilter> m_dictionaryFilter;
    QSet<QString> m_downloadedCleanupModels;
    std::optional<CleanupModelInfo> m_activeCleanupModel;
    QSet<QString> m_downloadedSpellDictionaries;
    QMap<QString, double> m_downloadProgress;
    QMap<QString, QString> m_refusals;
    QSet<QString> m_cancelledDownloads;
    bool m_isLoadingModel = false;
    int m_storageVersion = 0;
    SerialWorker m_disk;
    FileDownloader m_downloader;
    Lifetime m_lifetime;
};

} // namespace vocto
