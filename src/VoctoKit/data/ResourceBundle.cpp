#include "VoctoKit/data/ResourceBundle.h"

#include <QTranslator>

#include <map>
#include <memory>
#include <mutex>

namespace vocto::ResourceBundle {

namespace {

/// Each language's translations are loaded on their first use and kept.
const QTranslator& translatorFor(const QLocale& locale)
{
    static std::mutex mutex;
    static std::map<QString, std::unique_ptr<QTranslator>> loaded;
    const std::scoped_lock lock(mutex);
    auto& translator = loaded[locale.name()];
    if (!translator) {
        translator = std::make_unique<QTranslator>();
        // A language without translations leaves the translator empty, and the English text shows.
        [[maybe_unused]] const bool found = translator->load(locale, "VoctoKit", "_", ":/i18n");
    }
    return *translator;
}

} // namespace

QString localized(const char* english, const QLocale& locale)
{
    const auto translation = translatorFor(locale).translate("VoctoKit", english);
    return translation.isEmpty() ? QString::fromUtf8(english) : translation;
}

} // namespace vocto::ResourceBundle
