#pragma once

#include <QString>

namespace vocto {

/// The words of a dictated text as the pages count them: the non-empty parts between spaces. Tabs and line breaks
/// separate nothing.
int wordCount(const QString& text);

} // namespace vocto
