#pragma once

#include "VoctoKit/base/Json.h"

#include <vector>

// The gamification summary of a statistics answer and the heat map's days. The service writes their keys in snake
// case; they are read after the keys have been turned into lower camel case, which is what these records name.
namespace vocto {

struct RankInfo {
    qint64 level = 0;
    QString name;
    qint64 totalWords = 0;
    qint64 nextThreshold = 0;
    /// Towards the next level, as a fraction of 1.
    double progress = 0;

    static constexpr auto jsonFields()
    {
        return std::tuple{
            json::Field{"level", &RankInfo::level},
            json::Field{"name", &RankInfo::name},
            json::Field{"totalWords", &RankInfo::totalWords},
            json::Field{"nextThreshold", &RankInfo::nextThreshold},
            json::Field{"progress", &RankInfo::progress},
        };
    }
};

struct StreakInfo {
    qint64 current = 0;
    qint64 best = 0;
    qint64 freezesRemaining = 0;
    bool freezeUsedToday = false;

    static constexpr auto jsonFields()
    {
        return std::tuple{
            json::Field{"current", &StreakInfo::current},
            json::Field{"best", &StreakInfo::best},
            json::Field{"freezesRemaining", &StreakInfo::freezesRemaining},
            json::Field{"freezeUsedToday", &StreakInfo::freezeUsedToday},
        };
    }
};

/// An achievement that the user has earned.
struct AchievementInfo {
    /// One of the catalogue's keys.
    QString key;
    /// As the service wrote it.
    QString unlockedAt;

    static constexpr auto jsonFields()
    {
        return std::tuple{
            json::Field{"key", &AchievementInfo::key},
            json::Field{"unlockedAt", &AchievementInfo::unlockedAt},
        };
    }
};

/// The weekly challenge.
struct ChallengeInfo {
    /// The card has its own texts for "words_500", "words_1000", "beat_wpm", "days_5" and "sessions_10".
    QString type;
    QString description;
    qint64 target = 0;
    qint64 progress = 0;
    bool completed = false;
    QString weekStart;

    static constexpr auto jsonFields()
    {
        return std::tuple{
            json::Field{"type", &ChallengeInfo::type},
            json::Field{"description", &ChallengeInfo::description},
            json::Field{"target", &ChallengeInfo::target},
            json::Field{"progress", &ChallengeInfo::progress},
            json::Field{"completed", &ChallengeInfo::completed},
            json::Field{"weekStart", &ChallengeInfo::weekStart},
        };
    }
};

struct PersonalRecords {
    qint64 bestWpmEver = 0;
    qint64 longestSessionMs = 0;
    qint64 mostWordsDay = 0;
    /// 0 is Sunday, 6 Saturday.
    qint64 mostProductiveWeekday = 0;

    static constexpr auto jsonFields()
    {
        return std::tuple{
            json::Field{"bestWpmEver", &PersonalRecords::bestWpmEver},
            json::Field{"longestSessionMs", &PersonalRecords::longestSessionMs},
            json::Field{"mostWordsDay", &PersonalRecords::mostWordsDay},
            json::Field{"mostProductiveWeekday", &PersonalRecords::mostProductiveWeekday},
        };
    }
};

/// How far the words dictated so far reach on a ladder of books.
struct MilestoneInfo {
    QString currentBook;
    qint64 currentBookWords = 0;
    QString nextBook;
    qint64 nextBookWords = 0;
    double progress = 0;

    static constexpr auto jsonFields()
    {
        return std::tuple{
            json::Field{"currentBook", &MilestoneInfo::currentBook},
            json::Field{"currentBookWords", &MilestoneInfo::currentBookWords},
            json::Field{"nextBook", &MilestoneInfo::nextBook},
            json::Field{"nextBookWords", &MilestoneInfo::nextBookWords},
            json::Field{"progress", &MilestoneInfo::progress},
        };
    }
};

/// Something that just happened: "level_up", "achievement_unlocked" or "milestone_reached" for the toasts.
struct GamificationEvent {
    QString type;
    std::optional<QString> key;
    std::optional<qint64> level;
    std::optional<QString> name;

    static constexpr auto jsonFields()
    {
        return std::tuple{
            json::Field{"type", &GamificationEvent::type},
            json::Field{"key", &GamificationEvent::key},
            json::Field{"level", &GamificationEvent::level},
            json::Field{"name", &GamificationEvent::name},
        };
    }
};

struct GamificationState {
    RankInfo rank;
    StreakInfo streak;
    std::vector<AchievementInfo> achievements;
    qint64 achievementsTotal = 0;
    std::optional<ChallengeInfo> challenge;
    PersonalRecords records;
    MilestoneInfo milestone;
    /// What happened since the previous answer.
    std::vector<GamificationEvent> newEvents;

    static constexpr auto jsonFields()
    {
        return std::tuple{
            json::Field{"rank", &GamificationState::rank},
            json::Field{"streak", &GamificationState::streak},
            json::Field{"achievements", &GamificationState::achievements},
            json::Field{"achievementsTotal", &GamificationState::achievementsTotal},
            json::Field{"challenge", &GamificationState::challenge},
            json::Field{"records", &GamificationState::records},
            json::Field{"milestone", &GamificationState::milestone},
            json::Field{"newEvents", &GamificationState::newEvents},
        };
    }
};

/// One achievement of the built-in catalogue, earned or not.
struct AchievementDefinition {
    QString key;
    QString name;
    QString description;
    /// The symbol drawn for it.
    QString icon;

    /// The 14 achievements in the order the grid shows them.
    static const std::vector<AchievementDefinition>& all();
};

} // namespace vocto
