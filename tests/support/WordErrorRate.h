#pragma once

#include <QString>

namespace vocto {

/// The words that must be substituted, inserted or deleted to turn the hypothesis into the reference, over the
/// reference's word count. Case and punctuation do not count, a hyphen parts words,
/// and a number in digits counts as its English words on both sides.
double wordErrorRate(const QString& reference, const QString& hypothesis);

} // namespace vocto
