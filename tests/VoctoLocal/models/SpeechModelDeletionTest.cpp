#include "ModelStoreFixture.h"

#include <unistd.h>

namespace vocto {

namespace {

class SpeechModelDeletionTest : public ModelStoreTest {
public:
    /// Two models, so that a deletion removes folders one by one instead of resetting the whole folder.
    void SetUp() override
    {
        remember("openai_whisper-base", writeModel(repository() + "/openai_whisper-base"));
        remember("openai_whisper-small", writeModel(repository() + "/openai_whisper-small"));
        write(victim(), "the user's own");
    }

    QString victim() const { return outside("home/precious/notes.txt"); }
    bool victimIsWhole() const { return QFile(victim()).exists() && QFileInfo(victim()).size() == 14; }
};

} // namespace

TEST_F(SpeechModelDeletionTest, RemovesTheModelsFoldersAndTheEmptyOnesAboveThem)
{
    const auto lone = writeModel(whisper() + "/models/someone/else/openai_whisper-small");
    writeModel(repository() + "/openai_whisper-medium");
    remember("openai_whisper-medium", lone);
    auto& store = open();

    store.deleteSpeechModel("openai_whisper-medium");

    EXPECT_FALSE(QFileInfo::exists(lone));
    EXPECT_FALSE(QFileInfo::exists(repository() + "/openai_whisper-medium")) << "the folder of its id goes too";
    EXPECT_FALSE(QFileInfo::exists(whisper() + "/models/someone"));
    EXPECT_TRUE(QFileInfo::exists(repository() + "/openai_whisper-base"));
    EXPECT_FALSE(store.isSpeechModelDownloaded("openai_whisper-medium"));
    EXPECT_FALSE(m_preferences.contains("speechModelPath_openai_whisper-medium"));
}

TEST_F(SpeechModelDeletionTest, FindsAModelWhoseFolderIsForgottenByItsIds)
{
    writeModel(whisper() + "/stray/deep/openai_whisper-large-v3-v20240930");
    writeModel(repository() + "/openai_whisper-large-v3");
    auto& store = open();

    store.deleteSpeechModel("openai_whisper-large-v3");

    EXPECT_FALSE(QFileInfo::exists(whisper() + "/stray/deep/openai_whisper-large-v3-v20240930"));
    EXPECT_FALSE(QFileInfo::exists(repository() + "/openai_whisper-large-v3"));
    EXPECT_TRUE(QFileInfo::exists(repository() + "/openai_whisper-small"));
}

TEST_F(SpeechModelDeletionTest, RemovesNothingOutsideTheSpeechFolder)
{
    struct Case {
        const char* what;
        QString id;
        std::function<void(SpeechModelDeletionTest&)> prepare;
    };
    const std::vector<Case> cases = {
        {"a remembered path outside", "openai_whisper-medium",
            [](auto& test) { test.remember("openai_whisper-medium", test.outside("home/precious")); }},
        {"a remembered path that climbs out", "openai_whisper-medium",
            [](auto& test) {
                test.remember("openai_whisper-medium", test.whisper() + "/models/../../../home/precious");
            }},
        {"an id that climbs out", "../../../../../home/precious", [](auto&) {}},
        {"an id that is a path", "", [](auto&) {}},
        {"a remembered link to a folder outside", "openai_whisper-medium",
            [](auto& test) {
                link(test.outside("home/precious"), test.repository() + "/openai_whisper-medium");
                test.remember("openai_whisper-medium", test.repository() + "/openai_whisper-medium");
            }},
        {"a link in the way of a remembered path", "openai_whisper-medium",
            [](auto& test) {
                link(test.outside("home"), test.whisper() + "/models/home");
                test.remember("openai_whisper-medium", test.whisper() + "/models/home/precious");
            }},
        {"a repository folder that is a link", "openai_whisper-large-v3",
            [](auto& test) {
                test.remember("openai_whisper-base", writeModel(test.whisper() + "/moved/openai_whisper-base"));
                QDir(test.whisper() + "/models/ggerganov").removeRecursively();
                link(test.outside("home"), test.whisper() + "/models/ggerganov");
                QDir().mkpath(test.outside("home/whisper.cpp/openai_whisper-large-v3-v20240930"));
                write(test.outside("home/whisper.cpp/openai_whisper-large-v3-v20240930/keep"), "x");
            }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        each.prepare(*this);
        auto& store = open();
        const auto id = QString(each.id).isEmpty() ? outside("home/precious") : each.id;

        EXPECT_EQ(failureOf([&] { store.deleteSpeechModel(id); }), "");

        EXPECT_TRUE(victimIsWhole());
        if (QString(each.what).contains("repository"))
            EXPECT_TRUE(QFile::exists(outside("home/whisper.cpp/openai_whisper-large-v3-v20240930/keep")));
        EXPECT_TRUE(store.isSpeechModelDownloaded("openai_whisper-base"));
        EXPECT_FALSE(m_preferences.contains("speechModelPath_" + id));
        EXPECT_TRUE(QFileInfo(whisper()).isDir());
    }
}

TEST_F(SpeechModelDeletionTest, TheLastModelTakesTheWholeFolderButNoLinkedFolder)
{
    link(outside("home/precious"), whisper() + "/models/shortcut");
    write(whisper() + "/stray/cache.bin", "leftover");
    auto& store = open();
    store.deleteSpeechModel("openai_whisper-small");
    ASSERT_TRUE(QFileInfo::exists(whisper() + "/stray/cache.bin"));

    store.deleteSpeechModel("openai_whisper-base");

    EXPECT_TRUE(QDir(whisper()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    EXPECT_TRUE(victimIsWhole());
    EXPECT_TRUE(store.downloadedSpeechModels().isEmpty());
}

TEST_F(SpeechModelDeletionTest, KeepsThePartsOfARunningDownload)
{
    auto& store = open();
    store.deleteSpeechModel("openai_whisper-small");
    write(repository() + "/openai_whisper-medium/ggml-model.bin.download", "partial");
    store.setDownloadProgress("openai_whisper-medium", 0.4);

    store.deleteSpeechModel("openai_whisper-base");

    EXPECT_TRUE(QFileInfo::exists(repository() + "/openai_whisper-medium/ggml-model.bin.download"));
    EXPECT_FALSE(QFileInfo::exists(repository() + "/openai_whisper-base"));

    store.setDownloadProgress("openai_whisper-medium", std::nullopt);
    store.setDownloadProgress("qwen", 0.1);
    store.deleteSpeechModel("openai_whisper-base");
    EXPECT_FALSE(QFileInfo::exists(repository())) << "a cleanup download does not hold the reset back";
}

TEST_F(SpeechModelDeletionTest, AFailedRemovalKeepsTheModel)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop the superuser";
    auto& store = open();
    QFile::setPermissions(repository(), QFile::ReadOwner | QFile::ExeOwner);

    EXPECT_THAT(failureOf([&] { store.deleteSpeechModel("openai_whisper-small"); }), HasText("Could not remove"));

    QFile::setPermissions(repository(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(store.isSpeechModelDownloaded("openai_whisper-small"));
    EXPECT_TRUE(m_preferences.contains("speechModelPath_openai_whisper-small"));
}

} // namespace vocto
