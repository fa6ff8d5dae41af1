#pragma once

#include "VoctoKit/dictation/CleanupContext.h"
#include "VoctoLocal/config/LocalModelsConfig.h"

namespace vocto {

/// What the model is asked to do with one dictation, and the fingerprint under which a loaded model serves it.
struct CleanupPrompt {
    enum class Mode { cleanup, toneRewrite };

    static constexpr qsizetype hintCountLimit = 50;
    static constexpr qsizetype hintLengthLimit = 600;

    Mode mode = Mode::cleanup;
    QString systemPrompt;
    /// SHA-256 in lower-case hexadecimal of the tone, the language and the hints.
    QString fingerprint;

    /// A tone rewrite when the context asks for a tone that has a prompt; a cleanup otherwise.
    static CleanupPrompt build(
        const LocalModelsConfig::CleanupConfig& config, const std::optional<CleanupContext>& context);

    /// The most recent distinct hints, as many as fit the limits.
    static QStringList selectHints(const QStringList& hints);
    /// The sentence that asks the model to keep the hints' spelling; empty without hints.
    static QString vocabularySentence(const QStringList& hints);
    /// The demand to answer in the input's language; empty for the automatic choice.
    static QString languageInstruction(Language language);
    /// The text whose digest is the fingerprint: tone, language and each hint with its length in bytes.
    static QString fingerprintText(const QString& tone, Language language, const QStringList& hints);
    static QString digest(const QString& text);
};

} // namespace vocto
