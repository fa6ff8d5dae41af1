#pragma once

#include "VoctoKit/data/DictionaryStore.h"
#include "VoctoKit/data/SettingsManager.h"
#include "VoctoKit/data/SnippetStore.h"

namespace vocto {

/// How the web socket is told about languages: two-letter codes, "auto" for the automatic choice.
QString socketLanguageCode(Language language);
QStringList socketLanguageCodes(const Languages& languages);
/// A translation needs a real language: the automatic choice means English.
QString targetLanguageCode(Language language);

/// The words that recognition should know: the dictionary's vocabulary, oldest first, then the snippet names. A
/// store that fails adds nothing.
QStringList recognitionHints(const DictionaryStore& dictionary, const SnippetStore& snippets);

/// The vocabulary alone, for a cleanup's context.
QStringList vocabularyHints(const DictionaryStore& dictionary);

} // namespace vocto
