#pragma once

#include "VoctoKit/base/Error.h"

#include <unicode/unistr.h>

/// The seam to ICU, for the few source files that call it.
namespace vocto::text {

/// Shares the text's storage, so it must not outlive it.
inline icu::UnicodeString icuView(const QString& text)
{
    return {false, reinterpret_cast<const char16_t*>(text.constData()), static_cast<int32_t>(text.size())};
}

inline QString fromIcu(const icu::UnicodeString& text)
{
    return QStringView(text.getBuffer(), text.length()).toString();
}

inline void checkIcu(UErrorCode status)
{
    if (U_FAILURE(status))
        throw Error(QString("Unicode library failure: ") + u_errorName(status));
}

} // namespace vocto::text
