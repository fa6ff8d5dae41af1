#include "VoctoLocal/config/LocalModelsConfig.h"

namespace vocto {

namespace {

QString lines(std::initializer_list<const char*> texts)
{
    QStringList joined;
    for (const auto* text : texts)
        joined << QString::fromUtf8(text);
    return joined.join('\n');
}

LocalModelsConfig makeDefaults()
{
    LocalModelsConfig config;
    config.version = 2;
    config.cleanup.systemPrompt = lines({
        "You are a punctuation and capitalization fixer. STRICT RULES:",
        "1. Output MUST contain EVERY meaningful word from the input, in the SAME order, with the SAME spelling.",
        "2. You MAY remove filler words (um, uh, ееее, ну, etc) if they clearly interrupt the flow.",
        "3. NEVER delete, merge, split, or replace content words.",
        "4. NEVER translate to another language.",
        "5. NEVER add explanations, preamble, markdown, or quotes.",
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one line of the prompt, too long for one literal
        "6. Only allowed changes: add/fix punctuation marks (. , ! ?), fix capitalization at sentence starts, remove "
        "fillers.",
        "If you are unsure, return the input unchanged. Return ONLY the result text.",
    });
    config.cleanup.tonePrompts = {
        {"formal",
            lines({
                "You are a text editor. Rewrite the user's input in a formal tone. Rules:",
                "- Use professional vocabulary; avoid contractions and slang.",
                "- Use complete sentences with proper grammar, punctuation, and capitalization.",
                "- Keep the original meaning and all key facts intact.",
                "- Stay in the same language as the input. Do not translate.",
                "- Return ONLY the rewritten text — no preamble, no explanations, no quotes.",
            })},
        {"casual",
            lines({
                "You are a text editor. Rewrite the user's input in a casual, conversational tone. Rules:",
                "- Use natural everyday language; contractions are OK.",
                "- Keep it clear and friendly.",
                "- Add proper punctuation and capitalization.",
                "- Keep the original meaning and all key facts intact.",
                "- Stay in the same language as the input. Do not translate.",
                "- Return ONLY the rewritten text — no preamble, no explanations, no quotes.",
            })},
        {"professional",
            lines({
                "You are a text editor. Rewrite the user's input in a professional business tone. Rules:",
                "- Use clear, precise, concise language.",
                "- Avoid slang and filler words.",
                "- Use proper punctuation and capitalization.",
                "- Keep the original meaning and all key facts intact.",
                "- Stay in the same language as the input. Do not translate.",
                "- Return ONLY the rewritten text — no preamble, no explanations, no quotes.",
            })},
        {"concise",
            lines({
                "You are a text editor. Rewrite the user's input to be more concise. Rules:",
                "- Remove filler words and redundant phrases.",
                "- Keep every key fact and all meaning.",
                "- Use proper punctuation and capitalization.",
                "- Stay in the same language as the input. Do not translate.",
                "- Return ONLY the rewritten text — no preamble, no explanations, no quotes.",
            })},
    };
    config.cleanup.minWords = 3;
    config.cleanup.wordDropThreshold = 1.0;
    config.cleanup.maxContextTokens = 4096;
    config.cleanup.fillerWords = {"um", "uh", "uhm", "er", "ah", "hmm", "mm", "mhm", "ее", "еее", "ееее", "ем", "еем",
        "ммм", "ну", "ось", "ага", "тобто", "ой", "ох", "йой", "угу", "эээ"};
    config.whisper = {.task = "transcribe", .temperature = 0.0, .autoDetectFallback = true};
    config.sanitize.stripTags = {
        "<|im_end|>", "<|im_start|>", "<|endoftext|>", "<end_of_turn>", "<start_of_turn>model", "<start_of_turn>user"};
    return config;
}

} // namespace

const LocalModelsConfig& LocalModelsConfig::embeddedDefaults()
{
    static const LocalModelsConfig defaults = makeDefaults();
    return defaults;
}

} // namespace vocto

namespace vocto::json {

using CleanupConfig = LocalModelsConfig::CleanupConfig;

CleanupConfig Codec<CleanupConfig>::read(const QJsonValue& value)
{
    const auto object = fromValue<QJsonObject>(value);
    auto tonePrompts = optional<QMap<QString, QString>>(object, "tone_prompts").value_or(QMap<QString, QString>());
    if (tonePrompts.isEmpty())
        tonePrompts = LocalModelsConfig::embeddedDefaults().cleanup.tonePrompts;
    return {
        .systemPrompt = required<QString>(object, "system_prompt"),
        .tonePrompts = std::move(tonePrompts),
        .minWords = required<qint64>(object, "min_words"),
        .wordDropThreshold = required<double>(object, "word_drop_threshold"),
        .maxContextTokens = required<qint64>(object, "max_context_tokens"),
        .fillerWords = required<QStringList>(object, "filler_words"),
    };
}

QJsonValue Codec<CleanupConfig>::write(const CleanupConfig& config)
{
    return QJsonObject{
        {"system_prompt", config.systemPrompt},
        {"tone_prompts", toValue(config.tonePrompts)},
        {"min_words", config.minWords},
        {"word_drop_threshold", config.wordDropThreshold},
        {"max_context_tokens", config.maxContextTokens},
        {"filler_words", toValue(config.fillerWords)},
    };
}

} // namespace vocto::json
