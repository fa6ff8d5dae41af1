#include "VoctoLocal/models/CleanupModelCatalog.h"

#include "support/Testing.h"

namespace vocto {

TEST(CleanupModelCatalog, ListsTheFiveModelsWithTheirPublishedFilesAndTonesForGemmaAlone)
{
    const auto models = CleanupModelCatalog::models(QUrl("https://hub.example"));
    ASSERT_EQ(models.size(), 5U);
    EXPECT_EQ(models[0],
        (CleanupModelInfo{"qwen2.5-1.5b-instruct-q4_k_m", "Qwen 2.5 1.5B", 1'050'000'000,
            "Lightweight — punctuation cleanup, multilingual",
            QUrl("https://hub.example/Qwen/Qwen2.5-1.5B-Instruct-GGUF/resolve/main/qwen2.5-1.5b-instruct-q4_k_m.gguf"),
            false}));
    EXPECT_EQ(models[4].id, "gemma-3-12b-it-q4_k_m");
    EXPECT_TRUE(models[3].downloadURL.toString().endsWith("/resolve/main/google_gemma-3-4b-it-Q4_K_M.gguf"));
    QStringList ids, toneModels;
    for (const auto& model : models) {
        ids << model.id;
        if (model.supportsTones)
            toneModels << model.id;
        EXPECT_TRUE(model.downloadURL.toString().endsWith(".gguf")) << model.id.toStdString();
    }
    EXPECT_EQ(ids.size(), QSet<QString>(ids.begin(), ids.end()).size());
    EXPECT_EQ(toneModels, (QStringList{"gemma-3-4b-it-q4_k_m", "gemma-3-12b-it-q4_k_m"}));
}

} // namespace vocto
