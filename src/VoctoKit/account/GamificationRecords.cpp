#include "VoctoKit/account/GamificationRecords.h"

namespace vocto {

const std::vector<AchievementDefinition>& AchievementDefinition::all()
{
    static const std::vector<AchievementDefinition> catalogue{
        {"first_words", "First Words", "Перша транскрипція", "text.bubble"},
        {"thousand_club", "Thousand Club", "1,000 слів", "star"},
        {"novelist", "Novelist", "50,000 слів", "book"},
        {"encyclopedia", "Encyclopedia", "500,000 слів", "books.vertical"},
        {"speed_talker", "Speed Talker", "WPM > 120", "hare"},
        {"auctioneer", "Auctioneer", "WPM > 150", "bolt"},
        {"rapper", "Rapper", "WPM > 180", "flame"},
        {"cross_platform", "Cross-Platform", "2+ платформи", "laptopcomputer.and.iphone"},
        {"night_owl", "Night Owl", "Диктовка після 23:00", "moon.stars"},
        {"early_bird", "Early Bird", "Диктовка до 6:00", "sunrise"},
        {"marathon", "Marathon", "Сесія > 30 хвилин", "timer"},
        {"streak_7", "Weekly Warrior", "7 днів підряд", "flame"},
        {"streak_30", "Monthly Master", "30 днів підряд", "flame.fill"},
        {"streak_100", "Voice Centurion", "100 днів підряд", "crown"},
    };
    return catalogue;
}

} // namespace vocto
