#include "VoctoKit/data/ToneDefinition.h"

#include <QLocale>

namespace vocto {

namespace {

QString currentLanguageCode()
{
    const auto language = QLocale().language();
    return language == QLocale::C || language == QLocale::AnyLanguage ? "en" : QLocale::languageToCode(language);
}

} // namespace

QString ToneDefinition::localizedName() const
{
    return localizedNames.value(currentLanguageCode(), name);
}

QString ToneDefinition::localizedDescription() const
{
    return localizedDescriptions.value(currentLanguageCode(), description);
}

} // namespace vocto
