#include "VoctoKit/account/GamificationRecords.h"

#include <QCoreApplication>

namespace vocto {

const std::vector<AchievementDefinition>& AchievementDefinition::all()
{
    static const std::vector<AchievementDefinition> catalogue{
        {"first_words", "First Words", QT_TRANSLATE_NOOP("VoctoKit", "First transcription"), "text.bubble"},
        {"thousand_club", "Thousand Club", QT_TRANSLATE_NOOP("VoctoKit", "1,000 words"), "star"},
        {"novelist", "Novelist", QT_TRANSLATE_NOOP("VoctoKit", "50,000 words"), "book"},
        {"encyclopedia", "Encyclopedia", QT_TRANSLATE_NOOP("VoctoKit", "500,000 words"), "books.vertical"},
        {"speed_talker", "Speed Talker", QT_TRANSLATE_NOOP("VoctoKit", "Over 120 words a minute"), "hare"},
        {"auctioneer", "Auctioneer", QT_TRANSLATE_NOOP("VoctoKit", "Over 150 words a minute"), "bolt"},
        {"rapper", "Rapper", QT_TRANSLATE_NOOP("VoctoKit", "Over 180 words a minute"), "flame"},
        {"cross_platform", "Cross-Platform", QT_TRANSLATE_NOOP("VoctoKit", "Two or more platforms"),
            "laptopcomputer.and.iphone"},
        {"night_owl", "Night Owl", QT_TRANSLATE_NOOP("VoctoKit", "A dictation after 23:00"), "moon.stars"},
        {"early_bird", "Early Bird", QT_TRANSLATE_NOOP("VoctoKit", "A dictation before 6:00"), "sunrise"},
        {"marathon", "Marathon", QT_TRANSLATE_NOOP("VoctoKit", "A session over 30 minutes"), "timer"},
        {"streak_7", "Weekly Warrior", QT_TRANSLATE_NOOP("VoctoKit", "7 days in a row"), "flame"},
        {"streak_30", "Monthly Master", QT_TRANSLATE_NOOP("VoctoKit", "30 days in a row"), "flame.fill"},
        {"streak_100", "Voice Centurion", QT_TRANSLATE_NOOP("VoctoKit", "100 days in a row"), "crown"},
    };
    return catalogue;
}

} // namespace vocto
