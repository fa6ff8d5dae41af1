#pragma once

#include "VoctoKit/account/GamificationRecords.h"

#include <QVariantMap>

// The gamification cards of the dashboard, as maps for the page to lay out. Figures out of range are drawn in range.
namespace vocto::gamification {

/// "level", "name", "progress" (0 to 1) and "words" (the words so far against the next level's threshold).
QVariantMap rank(const RankInfo& rank);
/// "current", "best", "freezes" and "freezeUsedToday".
QVariantMap streak(const StreakInfo& streak);
/// "title", "amount" (what was reached against the target), "progress" (0 to 1) and "completed".
QVariantMap challenge(const ChallengeInfo& challenge);
/// Each a map with "label", "value" and "symbol".
QVariantList records(const PersonalRecords& records);
/// "currentBook", "nextBook", "progress" (0 to 1) and "words".
QVariantMap milestone(const MilestoneInfo& milestone);
/// The whole catalogue, each a map with "key", "name", "description", "symbol" and "earned".
QVariantList achievements(const std::vector<AchievementInfo>& earned);
/// The words of a session's length: seconds, minutes, or hours and minutes.
QString duration(qint64 milliseconds);
/// What the notice of an event says; empty for an event that has nothing to say.
QString eventText(const GamificationEvent& event);

} // namespace vocto::gamification
