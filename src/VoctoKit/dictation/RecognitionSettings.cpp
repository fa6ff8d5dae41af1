#include "VoctoKit/dictation/RecognitionSettings.h"

#include "VoctoKit/base/Log.h"

namespace vocto {

namespace {

const Logger logger{"engine"};

QStringList readOrEmpty(const char* what, const std::function<QStringList()>& read)
{
    try {
        return read();
    } catch (const std::exception& error) {
        logger.error("Could not read the {}: {}", what, error);
        return {};
    }
}

} // namespace

QString socketLanguageCode(Language language)
{
    return isoCode(language).value_or("auto");
}

QStringList socketLanguageCodes(const Languages& languages)
{
    QStringList codes;
    for (const auto language : languages)
        codes.append(socketLanguageCode(language));
    return codes;
}

QString targetLanguageCode(Language language)
{
    return isoCode(language).value_or("en");
}

QStringList recognitionHints(const DictionaryStore& dictionary, const SnippetStore& snippets)
{
    return vocabularyHints(dictionary) + readOrEmpty("snippet names", [&] { return snippets.snippetNames(); });
}

QStringList vocabularyHints(const DictionaryStore& dictionary)
{
    return readOrEmpty("dictionary", [&] { return dictionary.vocabulary(); });
}

} // namespace vocto
