#include "VoctoKit/data/LocalizationManager.h"

namespace vocto {

LocalizationManager::LocalizationManager(Preferences& standard)
    : m_standard(standard)
    , m_language(standard.value<QString>("appLanguage").value_or("en"))
{
}

void LocalizationManager::setLanguage(const QString& code)
{
    const bool differs = std::exchange(m_language, code) != code;
    m_standard.set("appLanguage", code);
    m_standard.set("AppleLanguages", QStringList{code});
    if (differs)
        Q_EMIT languageChanged();
}

} // namespace vocto
