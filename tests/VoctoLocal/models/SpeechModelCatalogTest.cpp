#include "VoctoLocal/models/SpeechModelCatalog.h"

#include "support/Testing.h"

namespace vocto {

TEST(SpeechModelCatalog, ListsTheSevenRowsWithWhatIsReallyDownloaded)
{
    const auto models = SpeechModelCatalog::fetchModels();
    ASSERT_EQ(models.size(), 7U);
    EXPECT_EQ(models[0],
        (SpeechModelInfo{"openai_whisper-base", "Whisper Base", 148'000'000, true,
            "Fastest multilingual — basic quality, runs on any computer"}));
    const auto& quantized = models[3];
    EXPECT_EQ(quantized.id, "openai_whisper-large-v3-v20240930_turbo_632MB");
    EXPECT_EQ(quantized.sizeBytes, 574'000'000) << "the file is smaller than the id says";
    const auto& distil = models[6];
    EXPECT_EQ(distil.name, "Distil Whisper Large V3 Turbo (English)");
    EXPECT_FALSE(distil.isMultilingual);
    EXPECT_EQ(distil.sizeBytes, 1'520'000'000);
    for (const auto& model : models) {
        EXPECT_FALSE(model.description.isEmpty()) << model.id.toStdString();
        EXPECT_TRUE(SpeechModelCatalog::download(model.id)) << model.id.toStdString();
    }
}

TEST(SpeechModelCatalog, GivesEachRowItsPublishedFile)
{
    const QUrl hub("https://hub.example/");
    EXPECT_EQ(SpeechModelCatalog::download("openai_whisper-large-v3-v20240930_turbo_632MB")->url(hub),
        QUrl("https://hub.example/ggerganov/whisper.cpp/resolve/main/ggml-large-v3-turbo-q5_0.bin"));
    EXPECT_EQ(SpeechModelCatalog::download("distil-whisper_distil-large-v3_turbo")->url(QUrl("http://127.0.0.1:9")),
        QUrl("http://127.0.0.1:9/distil-whisper/distil-large-v3-ggml/resolve/main/ggml-distil-large-v3.bin"));
    EXPECT_FALSE(SpeechModelCatalog::download("openai_whisper-tiny"));
}

TEST(SpeechModelCatalog, GuessesForIdsOutsideIt)
{
    const std::vector<std::pair<QString, std::optional<qint64>>> cases = {
        {"openai_whisper-tiny", 75'000'000},
        {"custom_300mb", 300'000'000},
        {"custom-300Mb-large", 300'000'000},
        {"openai_whisper-large-v3-v20240930", 3'220'000'000},
        {"openai_whisper-large-v3-v20240930_turbo", 1'620'000'000},
        {"distil-whisper_distil-large-v3", 1'510'000'000},
        {"something-else", std::nullopt},
    };
    for (const auto& [id, size] : cases)
        EXPECT_EQ(SpeechModelCatalog::estimatedSize(id), size) << id.toStdString();

    EXPECT_EQ(SpeechModelCatalog::displayName("openai_whisper-tiny"), "openai_whisper-tiny");
    EXPECT_EQ(SpeechModelCatalog::modelDescription("openai_whisper-tiny"), "");
    EXPECT_EQ(SpeechModelCatalog::displayName("openai_whisper-large-v3-v20240930"), "Whisper Large V3 (Sep 2024)");
    EXPECT_FALSE(SpeechModelCatalog::isMultilingual("openai_whisper-base.en"));
    EXPECT_FALSE(SpeechModelCatalog::isMultilingual("openai_whisper_en_small"));
    EXPECT_FALSE(SpeechModelCatalog::isMultilingual("distil-whisper_distil-large-v3"));
    EXPECT_TRUE(SpeechModelCatalog::isMultilingual("openai_whisper-tiny"));
}

TEST(SpeechModelCatalog, KnowsTheOtherIdsOfTwoModels)
{
    EXPECT_EQ(SpeechModelCatalog::idVariants("openai_whisper-medium"), QStringList{"openai_whisper-medium"});
    EXPECT_EQ(SpeechModelCatalog::idVariants("openai_whisper-large-v3"),
        (QStringList{"openai_whisper-large-v3", "openai_whisper-large-v3-v20240930"}));
    EXPECT_EQ(SpeechModelCatalog::idVariants("openai_whisper-large-v3_turbo"),
        (QStringList{"openai_whisper-large-v3_turbo", "openai_whisper-large-v3-v20240930_turbo"}));
}

TEST(SpeechModelCatalog, SizeLabels)
{
    const std::vector<std::pair<qint64, QString>> cases = {
        {145'000'000, "138 MB"},
        {1'530'000'000, "1.4 GB"},
        {3'220'000'000, "3.0 GB"},
        {1'073'741'823, "1024 MB"},
        {1'073'741'824, "1.0 GB"},
    };
    for (const auto& [bytes, label] : cases)
        EXPECT_EQ(modelSizeText(bytes), label) << bytes;
    EXPECT_EQ(SpeechModelInfo{}.sizeText(), "Unknown size");
}

TEST(SpeechModelCatalog, OnlyItsOwnIdsCountAsSpeechDownloads)
{
    EXPECT_TRUE(SpeechModelCatalog::isAnyDownloading({"qwen", "openai_whisper-small"}));
    EXPECT_FALSE(SpeechModelCatalog::isAnyDownloading({"qwen", "uk_UA"}));
}

} // namespace vocto
