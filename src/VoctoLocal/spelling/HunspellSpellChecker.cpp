#include "VoctoLocal/spelling/HunspellSpellChecker.h"

#include "VoctoKit/base/Log.h"
#include "VoctoKit/data/DictionaryStore.h"
#include "VoctoLocal/spelling/HunspellHandle.h"
#include "VoctoLocal/spelling/SpellCorrection.h"

namespace vocto {
namespace {

const Logger logger("hunspell-spell-checker");

/// Shorter texts give too little to go on, and are often commands or names.
constexpr qsizetype leastWordCount = 3;

qsizetype wordCount(const QString& text)
{
    qsizetype count = 0;
    bool inWord = false;
    for (const char32_t scalar : text.toUcs4()) {
        const bool space = QChar::isSpace(scalar);
        if (!space && !inWord)
            ++count;
        inWord = !space;
    }
    return count;
}

} // namespace

HunspellSpellChecker::HunspellSpellChecker(
    SpellDictionarySource& dictionaries, const DictionaryStore* personalDictionary)
    : m_dictionaries(dictionaries)
    , m_personalDictionary(personalDictionary)
{
}

HunspellSpellChecker::~HunspellSpellChecker() = default;

Task<QString> HunspellSpellChecker::check(QString text, Language language)
{
    if (language == Language::automatic)
        co_return text;
    QString composed = text.normalized(QString::NormalizationForm_C);
    if (wordCount(composed) < leastWordCount)
        co_return text;
    co_await loadIfNeeded(language);
    const auto found = m_loaded.find(language);
    if (found == m_loaded.end())
        co_return text;
    // This correction keeps its handle, whatever an unload does meanwhile.
    std::shared_ptr<HunspellHandle> handle = found->second;
    co_await syncPersonalDictionary(language, handle);
    co_return co_await m_lifetime.guard(m_worker.run(
        [handle, composed = std::move(composed), language] { return correctWords(*handle, composed, language); }));
}

void HunspellSpellChecker::unload(Language language)
{
    m_loaded.erase(language);
    m_personalWords.erase(language);
}

void HunspellSpellChecker::reset()
{
    m_loaded.clear();
    m_personalWords.clear();
    m_failedToLoad.clear();
}

Task<> HunspellSpellChecker::loadIfNeeded(Language language)
{
    if (m_loaded.contains(language) || m_failedToLoad.contains(language))
        co_return;
    const auto files = m_dictionaries.spellDictionaryFiles(language);
    if (!files)
        co_return;
    auto [handle, refusal] = co_await m_lifetime.guard(m_worker.run([files = *files] {
        QString refusal;
        auto handle = HunspellHandle::open(files.affixPath, files.dictionaryPath, &refusal);
        return std::pair(std::move(handle), std::move(refusal));
    }));
    // Two first corrections may open the dictionary side by side; the first one opened is kept, with its words.
    if (m_loaded.contains(language))
        co_return;
    if (!handle) {
        logger.error("Failed to load Hunspell for {}; marking failed", files->id);
        m_failedToLoad.insert(language);
        if (!refusal.isEmpty())
            m_dictionaries.refuseSpellDictionary(files->id, refusal);
        co_return;
    }
    m_loaded.emplace(language, std::move(handle));
}

Task<> HunspellSpellChecker::syncPersonalDictionary(Language language, std::shared_ptr<HunspellHandle> handle)
{
    std::set<QString> wanted;
    if (m_personalDictionary) {
        try {
            const QStringList vocabulary = m_personalDictionary->vocabulary();
            wanted.insert(vocabulary.begin(), vocabulary.end());
        } catch (const std::exception& error) {
            // The words added before stay, and the correction goes on with them.
            logger.error("DictionaryStore.fetchAll failed; skipping personal dict sync: {}", error);
            co_return;
        }
    }
    std::set<QString>& current = m_personalWords[language];
    if (wanted == current)
        co_return;
    std::vector<QString> removed;
    std::ranges::set_difference(current, wanted, std::back_inserter(removed));
    std::vector<QString> added;
    std::ranges::set_difference(wanted, current, std::back_inserter(added));
    current = std::move(wanted);
    // Jobs run in order, so every later correction with this handle sees these words.
    co_await m_lifetime.guard(m_worker.run([handle, removed = std::move(removed), added = std::move(added)] {
        for (const QString& word : removed)
            handle->removePersonalWord(word);
        for (const QString& word : added)
            handle->addPersonalWord(word);
    }));
}

} // namespace vocto
