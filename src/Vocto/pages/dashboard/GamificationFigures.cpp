#include "Vocto/pages/dashboard/GamificationFigures.h"

#include "Vocto/pages/dashboard/DashboardFigures.h"
#include "VoctoKit/data/ResourceBundle.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <limits>

namespace vocto::gamification {

namespace {

/// The count that picks a plural form: what the service sends is clamped into what the forms can count.
int plural(qint64 count)
{
    return int(std::clamp<qint64>(count, 0, std::numeric_limits<int>::max()));
}

QString challengeTitle(const ChallengeInfo& challenge)
{
    if (challenge.type == "words_500")
        return QCoreApplication::translate("DashboardView", "Dictate 500 words this week");
    if (challenge.type == "words_1000")
        return QCoreApplication::translate("DashboardView", "Dictate 1,000 words this week");
    if (challenge.type == "beat_wpm")
        return QCoreApplication::translate("DashboardView", "Beat your average speed");
    if (challenge.type == "days_5")
        return QCoreApplication::translate("DashboardView", "Dictate on 5 days this week");
    if (challenge.type == "sessions_10")
        return QCoreApplication::translate("DashboardView", "Complete 10 dictations this week");
    return challenge.description;
}

// The labels' keys, for the translations to find; the comment is the English name for the translator.
[[maybe_unused]] constexpr const char* achievementLabels[]{
    //: First Words
    QT_TRANSLATE_NOOP("Achievement", "achievement.first_words.name"),
    //: Thousand Club
    QT_TRANSLATE_NOOP("Achievement", "achievement.thousand_club.name"),
    //: Novelist
    QT_TRANSLATE_NOOP("Achievement", "achievement.novelist.name"),
    //: Encyclopedia
    QT_TRANSLATE_NOOP("Achievement", "achievement.encyclopedia.name"),
    //: Speed Talker
    QT_TRANSLATE_NOOP("Achievement", "achievement.speed_talker.name"),
    //: Auctioneer
    QT_TRANSLATE_NOOP("Achievement", "achievement.auctioneer.name"),
    //: Rapper
    QT_TRANSLATE_NOOP("Achievement", "achievement.rapper.name"),
    //: Cross-Platform
    QT_TRANSLATE_NOOP("Achievement", "achievement.cross_platform.name"),
    //: Night Owl
    QT_TRANSLATE_NOOP("Achievement", "achievement.night_owl.name"),
    //: Early Bird
    QT_TRANSLATE_NOOP("Achievement", "achievement.early_bird.name"),
    //: Marathon
    QT_TRANSLATE_NOOP("Achievement", "achievement.marathon.name"),
    //: Weekly Warrior
    QT_TRANSLATE_NOOP("Achievement", "achievement.streak_7.name"),
    //: Monthly Master
    QT_TRANSLATE_NOOP("Achievement", "achievement.streak_30.name"),
    //: Voice Centurion
    QT_TRANSLATE_NOOP("Achievement", "achievement.streak_100.name"),
};

/// The label is kept in the catalogue under the achievement's key. The English interface loads no catalogue and shows
/// the row's own name.
QString achievementName(const QString& key)
{
    for (const auto& definition : AchievementDefinition::all()) {
        if (definition.key != key)
            continue;
        const auto id = "achievement." + key + ".name";
        const auto label = QCoreApplication::translate("Achievement", id.toUtf8().constData());
        return label == id ? definition.name : label;
    }
    return {};
}

} // namespace

QVariantMap rank(const RankInfo& rank)
{
    return {
        {"level", dashboard::countText(rank.level)},
        {"name", rank.name},
        {"progress", dashboard::fraction(rank.progress)},
        {"words",
            QCoreApplication::translate("DashboardView", "%1 of %Ln words", nullptr, plural(rank.nextThreshold))
                .arg(dashboard::countText(rank.totalWords))},
    };
}

QVariantMap streak(const StreakInfo& streak)
{
    return {
        {"current", QCoreApplication::translate("DashboardView", "%Ln days", nullptr, plural(streak.current))},
        {"best", QCoreApplication::translate("DashboardView", "Best: %Ln days", nullptr, plural(streak.best))},
        {"freezes", dashboard::countText(streak.freezesRemaining)},
        {"freezeUsedToday", streak.freezeUsedToday},
    };
}

QVariantMap challenge(const ChallengeInfo& challenge)
{
    double progress = challenge.completed ? 1 : 0;
    if (challenge.target > 0)
        progress = dashboard::fraction(static_cast<double>(challenge.progress) / challenge.target);
    return {
        {"title", challengeTitle(challenge)},
        {"amount",
            QCoreApplication::translate("DashboardView", "%1 of %2")
                .arg(dashboard::countText(challenge.progress), dashboard::countText(challenge.target))},
        {"progress", progress},
        {"completed", challenge.completed},
    };
}

QVariantList records(const PersonalRecords& records)
{
    const auto weekday = records.mostProductiveWeekday;
    // The service counts from Sunday; the locale from Monday, to Sunday as 7.
    const auto weekdayName = weekday >= 0 && weekday <= 6
        ? QLocale().standaloneDayName(weekday == 0 ? 7 : weekday, QLocale::LongFormat)
        : QString("—");
    return {
        QVariantMap{{"label", QCoreApplication::translate("DashboardView", "Fastest session")},
            {"value",
                QCoreApplication::translate("DashboardView", "%1 WPM").arg(dashboard::countText(records.bestWpmEver))},
            {"symbol", "bolt.fill"}},
        QVariantMap{{"label", QCoreApplication::translate("DashboardView", "Longest session")},
            {"value", duration(records.longestSessionMs)}, {"symbol", "clock"}},
        QVariantMap{{"label", QCoreApplication::translate("DashboardView", "Most words in a day")},
            {"value", dashboard::countText(records.mostWordsDay)}, {"symbol", "text.word.spacing"}},
        QVariantMap{{"label", QCoreApplication::translate("DashboardView", "Most productive day")},
            {"value", weekdayName}, {"symbol", "calendar"}},
    };
}

QVariantMap milestone(const MilestoneInfo& milestone)
{
    return {
        {"currentBook", milestone.currentBook},
        {"nextBook", milestone.nextBook},
        {"progress", dashboard::fraction(milestone.progress)},
        {"words", QCoreApplication::translate("DashboardView", "%Ln words", nullptr, plural(milestone.nextBookWords))},
    };
}

QVariantList achievements(const std::vector<AchievementInfo>& earned)
{
    QVariantList grid;
    for (const auto& definition : AchievementDefinition::all()) {
        const bool isEarned = std::ranges::any_of(earned, [&](const auto& each) { return each.key == definition.key; });
        grid << QVariantMap{
            {"key", definition.key},
            {"name", achievementName(definition.key)},
            {"description", ResourceBundle::localized(definition.description.toUtf8().constData())},
            {"symbol", definition.icon},
            {"earned", isEarned},
        };
    }
    return grid;
}

QString duration(qint64 milliseconds)
{
    const qint64 seconds = std::max<qint64>(milliseconds, 0) / 1000;
    if (seconds < 60)
        return QCoreApplication::translate("DashboardView", "%1 s").arg(seconds);
    if (seconds < 3600)
        return QCoreApplication::translate("DashboardView", "%1 min").arg(seconds / 60);
    return QCoreApplication::translate("DashboardView", "%1 h %2 min")
        .arg(QLocale().toString(seconds / 3600))
        .arg(seconds % 3600 / 60);
}

QString eventText(const GamificationEvent& event)
{
    const auto name = event.name.value_or(QString());
    if (event.type == "level_up" && event.level)
        return name.isEmpty()
            ? QCoreApplication::translate("DashboardView", "Level up: you reached level %1").arg(*event.level)
            : QCoreApplication::translate("DashboardView", "Level up: %1").arg(name);
    if (event.type == "achievement_unlocked" && event.key) {
        const auto title = achievementName(*event.key);
        if (!title.isEmpty() || !name.isEmpty())
            return QCoreApplication::translate("DashboardView", "Achievement unlocked: %1")
                .arg(title.isEmpty() ? name : title);
    }
    if (event.type == "milestone_reached" && !name.isEmpty())
        return QCoreApplication::translate("DashboardView", "Milestone reached: %1").arg(name);
    return name;
}

} // namespace vocto::gamification
