#include "Vocto/pages/WordCount.h"

namespace vocto {

int wordCount(const QString& text)
{
    return int(text.split(QChar(' '), Qt::SkipEmptyParts).size());
}

} // namespace vocto
