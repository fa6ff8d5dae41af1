#pragma once

#include "VoctoKit/base/SerialWorker.h"
#include "VoctoKit/dictation/SpellCheckerService.h"

#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <set>

namespace vocto {

class DictionaryStore;
class HunspellHandle;

/// The two files of a downloaded spelling dictionary.
struct SpellDictionaryFiles {
    /// The catalog's id of the dictionary.
    QString id;
    QString affixPath;
    QString dictionaryPath;
};

/// What spelling needs of the model store.
class SpellDictionarySource {
public:
    virtual ~SpellDictionarySource() = default;

    /// None while the language's dictionary is not downloaded, or when there is none for it.
    virtual std::optional<SpellDictionaryFiles> spellDictionaryFiles(Language language) const = 0;
    /// The dictionary's files failed their checks as they were opened: they must go, since they would fail at every
    /// start.
    virtual void refuseSpellDictionary(const QString& id, const QString& reason) = 0;
};

/// Corrects misspelt words of a finished dictation with the language's downloaded dictionary, which also learns the
/// user's personal words. It changes little: texts of three or more words, no names, codes or foreign words, and only
/// where the best suggestion is close and clearly better than the next. Hunspell runs on a thread of its own.
class HunspellSpellChecker final : public SpellCheckerService {
public:
    /// `personalDictionary` may be null: then there are no personal words.
    HunspellSpellChecker(SpellDictionarySource& dictionaries, const DictionaryStore* personalDictionary);
    ~HunspellSpellChecker() override;

    Task<QString> check(QString text, Language language) override;
    /// True once a correction has loaded the language's dictionary, until it is unloaded.
    Task<bool> isAvailable(Language language) override { co_return isLoaded(language); }

    bool isLoaded(Language language) const { return m_loaded.contains(language); }
    /// Before the dictionary's files are deleted.
    void unload(Language language);
    /// After a fresh download, so that a dictionary that failed to open is tried again.
    void clearFailure(Language language) { m_failedToLoad.erase(language); }
    void reset();

private:
    Task<> loadIfNeeded(Language language);
    Task<> syncPersonalDictionary(Language language, std::shared_ptr<HunspellHandle> handle);

    SpellDictionarySource& m_dictionaries;
    const DictionaryStore* m_personalDictionary;
    std::map<Language, std::shared_ptr<HunspellHandle>> m_loaded;
    std::set<Language> m_failedToLoad;
    std::map<Language, std::set<QString>> m_personalWords;
    Lifetime m_lifetime;
    SerialWorker m_worker;
};

} // namespace vocto
