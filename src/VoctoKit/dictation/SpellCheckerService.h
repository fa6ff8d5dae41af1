#pragma once

#include "VoctoKit/base/Async.h"
#include "VoctoKit/data/Language.h"

namespace vocto {

/// Corrects the words of a text. It never fails: it hands back the whole text, corrected or not.
class SpellCheckerService {
public:
    virtual ~SpellCheckerService() = default;

    /// The text unchanged when there is nothing to correct or no dictionary for the language.
    virtual Task<QString> check(QString text, Language language) = 0;
    virtual Task<bool> isAvailable(Language language) = 0;
};

/// The checker before a real one is installed: it corrects nothing.
class NoopSpellChecker final : public SpellCheckerService {
public:
    Task<QString> check(QString text, Language) override { co_return text; }
    Task<bool> isAvailable(Language) override { co_return false; }
};

} // namespace vocto
