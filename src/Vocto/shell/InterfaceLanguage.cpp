#include "Vocto/shell/InterfaceLanguage.h"

#include "VoctoKit/base/Log.h"
#include "VoctoKit/data/LocalizationManager.h"

#include <QCoreApplication>
#include <QTranslator>

namespace vocto {

namespace {

const Logger logger("app");

} // namespace

void applyInterfaceLanguage(const LocalizationManager& localization)
{
    QLocale::setDefault(localization.locale());
    QObject::connect(&localization, &LocalizationManager::languageChanged, &localization,
        [&localization] { QLocale::setDefault(localization.locale()); });
    // English has a catalogue too, for the forms of its plurals: "1 word", "2 words".
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(localization.locale(), "Vocto", "_", ":/i18n"))
        QCoreApplication::installTranslator(translator);
    else
        logger.warning("The interface has no translation into {}", localization.language());
}

} // namespace vocto
