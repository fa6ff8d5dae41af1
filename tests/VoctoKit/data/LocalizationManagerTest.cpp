#include "VoctoKit/data/LocalizationManager.h"
#include "support/Testing.h"

#include <QSignalSpy>

namespace vocto {
namespace {

TEST(LocalizationManager, KeepsTheInterfaceLanguageForTheNextLaunch)
{
    const QTemporaryDir folder;
    Preferences standard(folder.filePath("standard.json"));
    LocalizationManager manager(standard);
    EXPECT_EQ(manager.language(), "en");
    EXPECT_FALSE(QFile::exists(folder.filePath("standard.json")));

    QSignalSpy changes(&manager, &LocalizationManager::languageChanged);
    standard.set("AppleLanguages", QStringList{"de", "en"});
    manager.setLanguage("uk");
    manager.setLanguage("uk");
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(manager.locale().language(), QLocale::Ukrainian);
    EXPECT_EQ(standard.value<QStringList>("AppleLanguages"), QStringList{"uk"});
    EXPECT_EQ(LocalizationManager(standard).language(), "uk");

    manager.setLanguage("");
    EXPECT_EQ(standard.value<QString>("appLanguage"), "");
    EXPECT_EQ(manager.locale(), QLocale(""));
}

} // namespace
} // namespace vocto
