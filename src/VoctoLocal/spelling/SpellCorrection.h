#pragma once

#include "VoctoKit/data/Language.h"

#include <QString>

namespace vocto {

class HunspellHandle;

/// Replaces the words that the dictionary rejects when its best suggestion is close and clearly better than the next.
/// `text` is in canonical composition. It runs where the handle may be used.
QString correctWords(HunspellHandle& dictionary, const QString& text, Language language);

} // namespace vocto
