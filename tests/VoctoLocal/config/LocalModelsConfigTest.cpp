#include "VoctoLocal/config/LocalModelsConfig.h"
#include "support/Testing.h"

namespace vocto {
namespace {

/// A served document with every key, tone prompts only when given.
QJsonObject document(const std::optional<QJsonValue>& tonePrompts = std::nullopt)
{
    QJsonObject cleanup{{"system_prompt", "Fix it."}, {"min_words", 2}, {"word_drop_threshold", 0.5},
        {"max_context_tokens", 2048}, {"filler_words", QJsonArray{"um"}}, {"unknown", true}};
    if (tonePrompts)
        cleanup["tone_prompts"] = *tonePrompts;
    return {{"version", 7}, {"cleanup", cleanup},
        {"whisper", QJsonObject{{"task", "transcribe"}, {"temperature", 0.2}, {"auto_detect_fallback", false}}},
        {"sanitize", QJsonObject{{"strip_tags", QJsonArray{"<x>"}}}}};
}

LocalModelsConfig decoded(const QJsonObject& object)
{
    return json::decode<LocalModelsConfig>(json::serialize(object));
}

TEST(LocalModelsConfigTest, TheBuiltInDocumentHoldsWhatOnDeviceWorkNeeds)
{
    const auto& defaults = LocalModelsConfig::embeddedDefaults();
    EXPECT_EQ(defaults.version, 2);
    EXPECT_EQ(defaults.cleanup.systemPrompt.toUtf8().size(), 610);
    EXPECT_EQ(defaults.cleanup.systemPrompt.size(), 604);
    EXPECT_EQ(defaults.cleanup.tonePrompts.keys(), (QStringList{"casual", "concise", "formal", "professional"}));
    const QList<qsizetype> toneBytes{409, 341, 404, 396};
    for (qsizetype index = 0; index < toneBytes.size(); ++index) {
        const auto prompt = defaults.cleanup.tonePrompts.values().at(index);
        EXPECT_EQ(prompt.toUtf8().size(), toneBytes[index]) << prompt.toStdString();
        EXPECT_TRUE(prompt.endsWith("text — no preamble, no explanations, no quotes."));
    }
    EXPECT_EQ(defaults.cleanup.minWords, 3);
    EXPECT_EQ(defaults.cleanup.wordDropThreshold, 1.0);
    EXPECT_EQ(defaults.cleanup.maxContextTokens, 4096);
    EXPECT_EQ(defaults.cleanup.fillerWords.size(), 23);
    EXPECT_EQ(defaults.cleanup.fillerWords.at(8), QString::fromUtf8("\xd0\xb5\xd0\xb5"));
    EXPECT_EQ(defaults.whisper, (LocalModelsConfig::WhisperConfig{"transcribe", 0.0, true}));
    EXPECT_EQ(defaults.sanitize.stripTags.size(), 6);
    EXPECT_EQ(json::decode<LocalModelsConfig>(json::encode(defaults)), defaults);
}

TEST(LocalModelsConfigTest, ServedTonePromptsReplaceTheBuiltInOnesWholeOrNotAtAll)
{
    const auto& builtIn = LocalModelsConfig::embeddedDefaults().cleanup.tonePrompts;
    EXPECT_EQ(decoded(document()).cleanup.tonePrompts, builtIn);
    EXPECT_EQ(decoded(document(QJsonValue::Null)).cleanup.tonePrompts, builtIn);
    EXPECT_EQ(decoded(document(QJsonObject{})).cleanup.tonePrompts, builtIn);
    const auto formalOnly = decoded(document(QJsonObject{{"formal", "Be formal."}}));
    EXPECT_EQ(formalOnly.cleanup.tonePrompts, (QMap<QString, QString>{{"formal", "Be formal."}}));
    EXPECT_EQ(formalOnly.cleanup.minWords, 2);
    EXPECT_EQ(formalOnly.whisper.temperature, 0.2);
    EXPECT_EQ(json::toValue(formalOnly).toObject()["cleanup"].toObject()["tone_prompts"].toObject().size(), 1);
}

TEST(LocalModelsConfigTest, AMissingKeyOrAWrongTypeRejectsTheWholeDocument)
{
    const auto without = [](const QString& section, const QString& key) {
        auto object = document();
        auto inner = object[section].toObject();
        inner.remove(key);
        object[section] = inner;
        return object;
    };
    const auto with = [](const QString& section, const QString& key, const QJsonValue& value) {
        auto object = document();
        auto inner = object[section].toObject();
        inner[key] = value;
        object[section] = inner;
        return object;
    };
    auto noVersion = document();
    noVersion.remove("version");
    for (const auto& broken :
        {noVersion, without("cleanup", "min_words"), without("whisper", "task"), without("sanitize", "strip_tags"),
            with("cleanup", "min_words", "3"), with("cleanup", "max_context_tokens", 1.5),
            with("cleanup", "filler_words", QJsonArray{1}), with("cleanup", "tone_prompts", "formal"),
            with("cleanup", "tone_prompts", QJsonObject{{"formal", 1}}), with("whisper", "auto_detect_fallback", 1)})
        EXPECT_THROW(decoded(broken), json::DecodingError) << json::serialize(broken).toStdString();
}

} // namespace
} // namespace vocto
