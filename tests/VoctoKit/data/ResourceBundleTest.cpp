#include "VoctoKit/data/ResourceBundle.h"
#include "support/Testing.h"

namespace vocto {
namespace {

TEST(ResourceBundle, TranslatesTheCoresMessagesAndFallsBackToEnglish)
{
    const QLocale ukrainian("uk_UA");
    EXPECT_EQ(ResourceBundle::localized("No speech detected. Try again.", ukrainian),
        QString::fromUtf8("Мовлення не виявлено. Спробуйте ще раз."));
    EXPECT_EQ(ResourceBundle::localized("Recording too short (%1s). Hold the key longer.", ukrainian).arg("0.3"),
        QString::fromUtf8("Запис закороткий (0.3 с). Утримуйте клавішу довше."));
    EXPECT_EQ(ResourceBundle::localized("No speech detected", ukrainian), QString::fromUtf8("Мовлення не виявлено"));
    EXPECT_EQ(ResourceBundle::localized("A message nobody translated", ukrainian), "A message nobody translated");
    EXPECT_EQ(ResourceBundle::localized("No speech detected. Try again.", QLocale("de_DE")),
        "No speech detected. Try again.");
    EXPECT_EQ(ResourceBundle::localized("Sign in required", QLocale::c()), "Sign in required");
}

} // namespace
} // namespace vocto
