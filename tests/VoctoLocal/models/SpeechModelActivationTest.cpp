#include "ModelStoreFixture.h"
#include "VoctoLocal/models/SpeechModelCatalog.h"
#include "VoctoLocal/speech/SpeechPipeline.h"
#include "support/Models.h"

#include <QtEndian>

namespace vocto {

class SpeechModelActivationTest : public ModelStoreTest {
protected:
    /// Whisper Base where its download puts it, and remembered there; empty when the model is not at hand.
    QString installBase()
    {
        const auto model = requireModel(speechModel);
        if (model.isEmpty())
            return {};
        const auto folder = repository() + "/openai_whisper-base";
        QDir().mkpath(folder);
        if (!QFile::copy(model, folder + "/ggml-base.bin")) {
            ADD_FAILURE() << "the model could not be copied to " << folder.toStdString();
            return {};
        }
        remember("openai_whisper-base", folder);
        return folder;
    }
};

TEST_F(SpeechModelActivationTest, RefusesAModelThatIsNotDownloaded)
{
    auto& store = open();
    EXPECT_THAT(failureOf([&] { await(store.activateSpeechModel({"openai_whisper-base", "Whisper Base"})); }),
        HasText("not downloaded"));
    EXPECT_FALSE(store.loadedSpeechPipeline());
    EXPECT_FALSE(store.isLoadingModel());
}

TEST_F(SpeechModelActivationTest, LoadsTheRememberedModelAndUnloadsItWhenItIsDeleted)
{
    const auto folder = installBase();
    if (folder.isEmpty())
        return;
    m_preferences.set<QString>("activeSpeechModelId", "openai_whisper-base");
    auto& store = open();

    await(store.restoreActiveSpeechModel());

    ASSERT_TRUE(store.loadedSpeechPipeline());
    EXPECT_EQ(store.loadedSpeechPipeline()->modelPath(), folder + "/ggml-base.bin");
    EXPECT_TRUE(store.dictionaryFilter());
    EXPECT_EQ(store.activeSpeechModelId(), "openai_whisper-base");

    store.deleteSpeechModel("openai_whisper-base");

    EXPECT_FALSE(store.loadedSpeechPipeline());
    EXPECT_FALSE(store.dictionaryFilter());
    EXPECT_EQ(store.activeSpeechModelId(), "");
    EXPECT_FALSE(m_preferences.contains("activeSpeechModelId"));
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(SpeechModelActivationTest, AStoreThatGoesAwayWhileAModelLoadsIsLeftAlone)
{
    const auto folder = installBase();
    if (folder.isEmpty())
        return;
    auto activation = open().activateSpeechModel({"openai_whisper-base", "Whisper Base"});

    m_manager.reset();

    EXPECT_THROW(await(std::move(activation)), Cancelled);
}

TEST_F(SpeechModelActivationTest, AModelWhoseHeaderTheEngineCannotUseIsRemovedInsteadOfLoaded)
{
    // Each changed figure of the real model's header crashed or aborted the engine as it loaded.
    struct Case {
        int field;
        qint32 value;
        const char* message;
    };
    const std::vector<Case> cases = {
        {3, 0, "0 attention heads for an audio width of 512"},
        {4, 1'000'000, "1000000 audio layers, 6 in the file"},
        {10, 77, "unknown weight type 77"},
    };
    for (const auto& each : cases) {
        const auto folder = installBase();
        if (folder.isEmpty())
            return;
        QFile file(folder + "/ggml-base.bin");
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek(4 + each.field * 4);
        const auto little = qToLittleEndian(each.value);
        file.write(reinterpret_cast<const char*>(&little), sizeof little);
        file.close();
        auto& store = open();

        EXPECT_THAT(failureOf([&] { await(store.activateSpeechModel({"openai_whisper-base", "Whisper Base"})); }),
            testing::AllOf(HasText(each.message), HasText("It has been removed")));
        EXPECT_FALSE(store.loadedSpeechPipeline());
        EXPECT_FALSE(store.isLoadingModel());
        EXPECT_FALSE(store.isSpeechModelDownloaded("openai_whisper-base"));
        EXPECT_FALSE(QFileInfo::exists(folder + "/ggml-base.bin"));
    }
}

} // namespace vocto
