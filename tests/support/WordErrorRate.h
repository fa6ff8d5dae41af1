#pragma once

#include <QString>

namespace vocto {

/// The words that must be substituted, inserted or deleted to turn the hypothesis into the reference, over the
/// reference's word count. Case and punctuation do not count, and a hyphen parts words.
double wordErrorRate(const QString& reference, const QString& hypothesis);

} // namespace vocto
