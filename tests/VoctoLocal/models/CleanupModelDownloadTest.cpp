#include "ModelDownloadFixture.h"
#include "VoctoLocal/models/ModelScan.h"
#include "support/FullFolder.h"
#include "support/Models.h"

namespace vocto {

using CleanupModelDownloadTest = ModelDownloadTest;
using File = ScriptedHub::File;

namespace {

Task<> finished()
{
    co_return;
}

} // namespace

TEST_F(CleanupModelDownloadTest, DownloadsTheModelWithItsProgressAndRecordsItOnlyOnce)
{
    hub.serve(cleanupPath, File::generated(tinyLanguageModelHead(), 6'000'000));
    auto& store = openOnHub();
    write(store.cleanupModelURL("qwen"), "a stale file that no record owns");
    std::vector<double> progress;
    QObject::connect(&store, &ModelManager::changed, [&] {
        if (store.downloadProgress().contains("qwen"))
            progress.push_back(store.downloadProgress().value("qwen"));
    });

    await(store.downloadCleanupModel(cleanupModel(6'000'000)));

    EXPECT_TRUE(store.isCleanupModelDownloaded("qwen"));
    EXPECT_FALSE(store.downloadProgress().contains("qwen"));
    EXPECT_EQ(filesOnDisk(), QStringList{"cleanup-models/qwen.gguf"});
    EXPECT_EQ(QFileInfo(store.cleanupModelURL("qwen")).size(), 6'000'000);
    ASSERT_GT(progress.size(), 2U);
    EXPECT_EQ(progress.front(), 0.0);
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    EXPECT_LE(progress.back(), 1.0);

    await(store.downloadCleanupModel(cleanupModel(6'000'000)));
    EXPECT_EQ(hub.requestCount(cleanupPath), 1) << "a downloaded model is not fetched again";
}

TEST_F(CleanupModelDownloadTest, AFailedDownloadSaysWhyAndLeavesNothing)
{
    const QByteArray page = "<!DOCTYPE html><html><body>Sign in to see this file</body></html>";
    struct Case {
        const char* name;
        File file;
        qint64 expected;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"missing", File::contents("Entry not found", 404), 1000, "qwen.gguf is not on the server (HTTP 404)."},
        {"forbidden", File::contents("Gated", 403), 1000,
            "The server does not let this computer download qwen.gguf (HTTP 403)."},
        {"teapot", File::contents("No", 418), 1000, "The server refused the download of qwen.gguf (HTTP 418)."},
        {"short-page", File::contents(page), 1'000'000, "File size 65 bytes is much smaller than expected 1000000"},
        {"page", File::contents(page), 60, "Invalid GGUF magic bytes: 3c21444f (expected 'GGUF')"},
        {"cut", File::generated(tinyLanguageModelHead(), 3'000'000).cutAfter(1'000'000), 3'000'000, "stopped after"},
        {"refused", File::redirect(QUrl("http://127.0.0.1:1/qwen.gguf")), 1000, "The download of qwen.gguf failed"},
    };
    auto& store = openOnHub();
    for (const auto& each : cases) {
        const auto path = QString("/%1/qwen.gguf").arg(each.name);
        hub.serve(path, each.file);
        write(store.cleanupModelURL("qwen"), "a stale file that no record owns");

        EXPECT_THAT(failureOf([&] { await(store.downloadCleanupModel(cleanupModel(each.expected, path))); }),
            HasText(each.message))
            << each.name;

        EXPECT_FALSE(store.isCleanupModelDownloaded("qwen")) << each.name;
        EXPECT_TRUE(store.downloadProgress().isEmpty()) << each.name;
        EXPECT_EQ(filesOnDisk(), QStringList()) << each.name;
    }
    EXPECT_THAT(failureOf([&] { await(store.downloadCleanupModel(cleanupModel(1000, "/missing/qwen.gguf"))); }),
        HasText("qwen.gguf is not on the server (HTTP 404)."));
}

TEST_F(CleanupModelDownloadTest, AFullDiskFailsTheDownloadAndLeavesNothing)
{
    hub.serve(cleanupPath, File::generated(tinyLanguageModelHead(), 4'000'000));
    auto& store = openOnHub();
    {
        const FullFolder full(1'000'000);
        EXPECT_THAT(failureOf([&] { await(store.downloadCleanupModel(cleanupModel(4'000'000))); }),
            HasText("Could not save qwen.gguf"));
    }
    EXPECT_EQ(filesOnDisk(), QStringList());
    EXPECT_TRUE(store.downloadProgress().isEmpty());
}

TEST_F(CleanupModelDownloadTest, ADownloadUnderWayIsNoModelAndCanBeCancelled)
{
    hub.serve(cleanupPath, File::generated(tinyLanguageModelHead(), 4'000'000).stallAfter(1'000'000));
    auto& store = openOnHub();
    auto download = store.downloadCleanupModel(cleanupModel(4'000'000));
    ASSERT_TRUE(eventually([&] { return store.downloadProgress().value("qwen") >= 0.25; }));
    ASSERT_THAT(filesOnDisk(), testing::ElementsAre(testing::Not(QString("cleanup-models/qwen.gguf"))));
    EXPECT_THAT(ModelScan::cleanupModels(store.folders()), testing::IsEmpty());
    EXPECT_EQ(await(store.reclaimResidualStorage()), 0) << "what is downloading is not an orphan";
    EXPECT_THAT(
        failureOf([&] { await(store.downloadCleanupModel(cleanupModel(4'000'000))); }), HasText("already downloading"));

    store.cancelDownload("qwen");

    EXPECT_THAT(failureOf([&] { await(std::move(download)); }), HasText("was cancelled"));
    EXPECT_EQ(filesOnDisk(), QStringList());
    EXPECT_TRUE(store.downloadProgress().isEmpty());
}

TEST_F(CleanupModelDownloadTest, AStoreThatGoesAwayTakesItsDownloadsWithIt)
{
    hub.serve(cleanupPath, File::generated(tinyLanguageModelHead(), 4'000'000).stallAfter(1'000'000));
    auto download = openOnHub().downloadCleanupModel(cleanupModel(4'000'000));
    ASSERT_TRUE(eventually([&] { return m_manager->downloadProgress().value("qwen") >= 0.25; }));

    m_manager.reset();

    ASSERT_TRUE(eventually([&] { return download.isReady(); }));
    EXPECT_THROW(await(std::move(download)), Cancelled);
    EXPECT_EQ(filesOnDisk(), QStringList());
}

TEST_F(CleanupModelDownloadTest, FollowsTheHubToWhereItKeepsTheFileIntoAFolderThatWentAway)
{
    ScriptedHub storage;
    storage.serve("/blobs/qwen", File::generated(tinyLanguageModelHead(), 2'000'000));
    hub.serve(cleanupPath, File::redirect(storage.url("/blobs/qwen")));
    auto& store = openOnHub();
    QDir(base() + "/cleanup-models").removeRecursively();

    await(store.downloadCleanupModel(cleanupModel(2'000'000)));

    EXPECT_TRUE(store.isCleanupModelDownloaded("qwen"));
}

TEST_F(CleanupModelDownloadTest, DeletionForgetsTheModelAndTellsTheCleanup)
{
    write(base() + "/cleanup-models/qwen.gguf", "GGUF");
    write(base() + "/cleanup-models/other.gguf", "GGUF");
    write(base() + "/cleanup-models/old/gemma.gguf", "GGUF");
    auto& store = openOnHub();
    int deletions = 0;
    store.onCleanupModelDeleted = [&deletions] {
        ++deletions;
        return finished();
    };
    store.activateCleanupModel(cleanupModel(4));

    store.deleteCleanupModel("other");
    EXPECT_EQ(deletions, 0) << "the cleanup hears of it after the deletion has returned";
    drainEvents();
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(store.activeCleanupModel(), cleanupModel(4));

    store.deleteCleanupModel("qwen");
    store.deleteCleanupModel("gemma");
    store.deleteCleanupModel("never-downloaded");
    drainEvents();

    EXPECT_EQ(deletions, 4);
    EXPECT_FALSE(store.activeCleanupModel());
    EXPECT_FALSE(m_preferences.contains("activeCleanupModelId"));
    EXPECT_THAT(store.downloadedCleanupModels(), testing::IsEmpty());
    EXPECT_EQ(filesOnDisk(), QStringList());
    EXPECT_THAT(failureOf([&] { store.deleteCleanupModel("../../preferences"); }), HasText("left alone"));
}

} // namespace vocto
