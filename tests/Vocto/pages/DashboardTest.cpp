#include "PageWindow.h"
#include "PagesRig.h"
#include "Vocto/pages/dashboard/DashboardFigures.h"
#include "Vocto/pages/dashboard/DashboardModel.h"
#include "Vocto/pages/dashboard/GamificationFigures.h"
#include "VoctoKit/dictation/ResultDelivery.h"

#include <QLocale>
#include <QScopeGuard>
#include <QTranslator>

#include <limits>

namespace vocto {
namespace {

QByteArray statsAnswer(const QString& totals, const QString& gamification = "null")
{
    return QString(R"({"period": "day", %1, "chart": [
        {"date": "2026-03-01", "words": 50, "avg_wpm": 90, "sessions": 1},
        {"date": "2026-03-02", "words": 70, "avg_wpm": -4, "sessions": 2},
        {"hour": "14:00", "words": 10, "avg_wpm": 2147483647, "sessions": 1}],
        "gamification": %2})")
        .arg(totals, gamification)
        .toUtf8();
}

QString summary(const QString& rankProgress, const QString& events)
{
    return QString(R"({
        "rank": {"level": 3, "name": "Orator", "total_words": 1200, "next_threshold": 5000, "progress": %1},
        "streak": {"current": 4, "best": 9, "freezes_remaining": 1, "freeze_used_today": true},
        "achievements": [{"key": "novelist", "unlocked_at": "2026-02-01"}, {"key": "unknown", "unlocked_at": "x"}],
        "achievements_total": 14,
        "challenge": {"type": "words_500", "description": "d", "target": 500, "progress": 900, "completed": false,
                      "week_start": "2026-03-02"},
        "records": {"best_wpm_ever": 180, "longest_session_ms": 5400000, "most_words_day": 3000,
                    "most_productive_weekday": 0},
        "milestone": {"current_book": "A Story", "current_book_words": 1000, "next_book": "A Novel",
                      "next_book_words": 50000, "progress": -3},
        "new_events": %2})")
        .arg(rankProgress, events);
}

constexpr auto someTotals = R"("total_words": 1234, "avg_wpm": 96, "best_wpm": 130, "sessions": 7, "streak": 3)";

TEST(DashboardFigures, FiguresOutOfRangeAreDrawnInRange)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(dashboard::countText(-5), "0");
    EXPECT_EQ(dashboard::countText(1234567), "1,234,567");
    for (const auto& [value, expected] : std::vector<std::pair<double, double>>{{0.4, 0.4}, {-0.2, 0}, {7.5, 1},
             {std::numeric_limits<double>::quiet_NaN(), 0}, {std::numeric_limits<double>::infinity(), 1}})
        EXPECT_EQ(dashboard::fraction(value), expected) << value;
    for (const auto& [fastest, scale] : std::vector<std::pair<int, qint64>>{
             {-3, 10}, {0, 10}, {10, 10}, {11, 12}, {129, 160}, {420, 500}, {2147483647, 3000000000}})
        EXPECT_EQ(dashboard::chartScale({ChartPoint{.avgWpm = fastest}}), scale) << fastest;
    EXPECT_EQ(dashboard::pointLabel({.date = "2026-03-01"}), "1 Mar");
    EXPECT_EQ(dashboard::pointLabel({.date = "last week", .hour = "09:00"}), "last week");
    EXPECT_EQ(dashboard::pointLabel({.hour = "09:00"}), "09:00");
    EXPECT_EQ(dashboard::pointLabel({}), "");
    EXPECT_TRUE(dashboard::isEmpty({.chart = {{.hour = "09:00"}, {.hour = "10:00"}}})) << "hours without a dictation";
    EXPECT_FALSE(dashboard::isEmpty({.chart = {{.hour = "09:00"}, {.hour = "10:00", .words = 4, .sessions = 1}}}));
    EXPECT_EQ(gamification::duration(-1), "0 s");
    EXPECT_EQ(gamification::duration(5400000), "1 h 30 min");
    EXPECT_EQ(gamification::challenge({.type = "other", .description = "<b>Talk</b>", .target = 0, .completed = true})
                  .value("progress"),
        1.0);
    QLocale::setDefault(QLocale::system());
}

TEST(AchievementLabels, AreTranslatedByTheAchievementsKey)
{
    const auto& catalogue = AchievementDefinition::all();
    const auto english = gamification::achievements({});
    EXPECT_EQ(english.at(11).toMap().value("name"), "Weekly Warrior");

    QTranslator ukrainian;
    ASSERT_TRUE(ukrainian.load(":/i18n/Vocto_uk.qm"));
    QCoreApplication::installTranslator(&ukrainian);
    const auto restore = qScopeGuard([&] { QCoreApplication::removeTranslator(&ukrainian); });
    const auto translated = gamification::achievements({});
    EXPECT_EQ(translated.at(0).toMap().value("name"), "Перші слова");
    for (std::size_t row = 0; row < catalogue.size(); ++row) {
        EXPECT_EQ(english.at(qsizetype(row)).toMap().value("name").toString(), catalogue[row].name);
        EXPECT_NE(translated.at(qsizetype(row)).toMap().value("name").toString(), catalogue[row].name)
            << catalogue[row].key.toStdString();
    }
}

TEST(HeatMapGrid, TwelveMonthsOfDaysInWeekColumnsShadedAgainstTheBusiestDay)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    const QDate today(2026, 3, 11); // a Wednesday
    const auto grid = HeatMapGrid::of(
        {
            {"2026-03-11", 100, 1},
            {"2026-03-10", 30, 1},
            {"2026-03-10", 20, 1}, // the same day twice counts together
            {"2026-03-09", 1, 1},
            {"2026-03-08", -40, 1},
            {"2025-04-01", 25, 1}, // the first day shown
            {"2025-03-31", 999, 1}, // before it
            {"2026-03-12", 999, 1}, // after today
            {"11/03/2026", 999, 1},
        },
        today, Qt::Monday);
    ASSERT_EQ(grid.cells.size(), QDate(2025, 4, 1).daysTo(today) + 1);
    const auto first = grid.cells.front().toMap();
    EXPECT_EQ(first.value("column"), 0);
    EXPECT_EQ(first.value("row"), 1) << "1 April 2025 was a Tuesday";
    EXPECT_EQ(first.value("shade"), 1);
    const auto shadeOf = [&](int fromEnd) {
        return grid.cells.at(grid.cells.size() - 1 - fromEnd).toMap().value("shade");
    };
    EXPECT_EQ(shadeOf(0), 4);
    EXPECT_EQ(shadeOf(1), 2);
    EXPECT_EQ(shadeOf(2), 1);
    EXPECT_EQ(shadeOf(3), 0);
    EXPECT_EQ(grid.cells.back().toMap().value("row"), 2);
    EXPECT_EQ(grid.columns, grid.cells.back().toMap().value("column").toInt() + 1);
    EXPECT_EQ(grid.weekdays, (QStringList{"Mon", "", "Wed", "", "Fri", "", ""}));
    ASSERT_EQ(grid.months.size(), 12);
    EXPECT_EQ(grid.months.front().toMap().value("text"), "Apr");
    EXPECT_EQ(grid.months.back().toMap().value("text"), "Mar");
    QLocale::setDefault(QLocale::system());
}

class DashboardTest : public testing::Test {
protected:
    DashboardTest()
    {
        rig.signIn();
        rig.peer.on("GET", "/v1/stats/heatmap",
            ScriptedPeer::Response::json(200, R"({"days": [{"date": "2026-03-01", "words": 40, "sessions": 2}]})"));
    }
    void answer(int status, const QByteArray& body)
    {
        rig.peer.on("GET", "/v1/stats", ScriptedPeer::Response::json(status, body));
    }
    std::unique_ptr<PageWindow> open()
    {
        auto window = std::make_unique<PageWindow>();
        window->open("pages/dashboard/DashboardView.qml", QVariantMap{{"model", QVariant::fromValue(&model)}});
        return window;
    }
    void settled()
    {
        ASSERT_TRUE(eventually([&] {
            return !model.isLoading() && model.heatMapColumns() > 0
                && !rig.peer.requestsTo("/v1/stats/heatmap").empty();
        }));
        drainEvents();
    }

    const LogCapture log;
    PagesRig rig;
    StatsSyncManager stats{rig.data.standard, rig.auth, rig.network, rig.clock};
    DashboardModel model{stats, rig.data.history, rig.clock};
};

TEST(HeatMapView, NamesTheMonthsWholeInTheStripAndApartWhateverTheDay)
{
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::system()); });
    // Every other day of a month as today, so that the weeks fall every way under the months, in a map wide enough for
    // every week and in one so narrow that the oldest scroll out of view.
    for (const auto& locale : {QLocale("en_GB"), QLocale("uk_UA")}) {
        QLocale::setDefault(locale);
        for (int day = 1; day <= 31; day += 2) {
            const QDate today(2026, 1, day);
            const auto grid = HeatMapGrid::of({{"2025-06-01", 40, 1}}, today, locale.firstDayOfWeek());
            for (const int width : {900, 440}) {
                PageWindow window;
                window.open("pages/dashboard/HeatMapView.qml",
                    {{"cells", grid.cells}, {"months", grid.months}, {"columns", grid.columns},
                        {"weekdays", grid.weekdays}});
                window.page().setWidth(width);
                drainEvents();
                const auto names = window.items("monthName");
                ASSERT_EQ(names.size(), 12);
                const auto* strip = names.front()->parentItem()->parentItem();
                const auto start = strip->property("contentX").toReal();
                const auto end = start + strip->width();
                const auto where = QString("%1 on %2 at %3").arg(locale.name()).arg(day).arg(width).toStdString();
                EXPECT_EQ(start > 0, width < 700) << "the oldest weeks scroll out only when they do not fit, " << where;
                std::vector<std::pair<qreal, qreal>> shown;
                for (const auto* name : names)
                    if (name->isVisible())
                        shown.emplace_back(name->x(), name->x() + name->width());
                ASSERT_GE(shown.size(), width < 700 ? 9u : 11u) << where;
                EXPECT_TRUE(names.back()->isVisible()) << "the newest month is named, " << where;
                for (std::size_t index = 0; index < shown.size(); ++index) {
                    EXPECT_GE(shown[index].first, start) << where;
                    EXPECT_LE(shown[index].second, end) << where;
                    if (index > 0)
                        EXPECT_GE(shown[index].first - shown[index - 1].second, 8) << "name " << index << ", " << where;
                }
            }
        }
    }
}

TEST_F(DashboardTest, TheTotalsTheChartAndTheScoreOfTheAnswerAreShown)
{
    answer(200, statsAnswer(someTotals, summary("0.24", "[]")));
    const auto window = open();
    settled();
    EXPECT_EQ(rig.peer.requestsTo("/v1/stats").at(0).query.queryItemValue("period"), "day");
    EXPECT_EQ(rig.peer.requestsTo("/v1/stats/heatmap").at(0).query.queryItemValue("months"), "12");
    ASSERT_EQ(model.totals().size(), 5);
    EXPECT_EQ(model.totals().at(0).toMap().value("value"), QLocale().toString(1234));
    EXPECT_EQ(model.chart().size(), 3);
    EXPECT_EQ(model.chart().at(1).toMap().value("wpm"), 0) << "a negative speed is drawn at the bottom";
    EXPECT_TRUE(window->showing("chartCard"));
    EXPECT_FALSE(window->showing("periodState"));
    ASSERT_TRUE(window->showing("gamification"));
    EXPECT_EQ(model.rank().value("name"), "Orator");
    EXPECT_EQ(model.challenge().value("progress"), 1.0) << "more than the target fills the bar, no more";
    EXPECT_EQ(model.milestone().value("progress"), 0.0);
    EXPECT_EQ(model.achievements().size(), 14);
    EXPECT_EQ(model.achievementsEarned(), "1 of 14");
    EXPECT_TRUE(window->showing("achievement_novelist"));
    EXPECT_TRUE(model.achievements().at(2).toMap().value("earned").toBool());
    EXPECT_EQ(qmlWarnings(log.text()), QStringList());
}

TEST_F(DashboardTest, LoadingEmptyAndFailedEachShowWhatTheyAre)
{
    rig.peer.on(
        "GET", "/v1/stats", [](const ScriptedPeer::Request&) { return std::optional<ScriptedPeer::Response>(); });
    const auto window = open();
    ASSERT_TRUE(eventually([&] { return rig.peer.requestsTo("/v1/stats").size() == 1; }));
    EXPECT_TRUE(model.isLoading());
    EXPECT_TRUE(window->showing("totals"));
    EXPECT_FALSE(window->showing("periodState"));

    answer(200, R"({"period": "week", "total_words": 0, "avg_wpm": 0, "best_wpm": 0, "sessions": 0, "streak": 0,
        "chart": []})");
    window->click("period1");
    ASSERT_TRUE(eventually([&] { return model.isEmpty(); }));
    drainEvents();
    EXPECT_TRUE(window->showing("periodState"));
    EXPECT_FALSE(window->showing("totals"));
    EXPECT_FALSE(window->showing("gamification")) << "an answer without a score shows none";

    answer(500, "the figures are late");
    window->click("period2");
    ASSERT_TRUE(eventually([&] { return model.isFailed(); }));
    EXPECT_THAT(model.failure(), HasText("the figures are late"));
    EXPECT_TRUE(window->showing("periodState"));
    EXPECT_TRUE(window->showing("heatMapCard"));
    EXPECT_TRUE(rig.auth.isAuthenticated());
    EXPECT_EQ(rig.peer.requestsTo("/v1/stats").back().query.queryItemValue("period"), "month");
    EXPECT_EQ(qmlWarnings(log.text()), QStringList());
}

TEST_F(DashboardTest, AFailedFetchAfterAChartLeavesNoScriptErrors)
{
    answer(200, statsAnswer(someTotals, summary("0.24", "[]")));
    const auto window = open();
    settled();
    ASSERT_TRUE(window->showing("chartCard"));
    answer(500, "the figures are late");
    window->click("period1");
    ASSERT_TRUE(eventually([&] { return model.isFailed(); }));
    drainEvents();
    EXPECT_EQ(qmlWarnings(log.text()), QStringList());
}

TEST_F(DashboardTest, AnnouncedEventsAreToldOneAfterAnother)
{
    answer(200,
        statsAnswer(
            someTotals, summary("1", R"([{"type": "level_up", "level": 4, "name": "Speaker"}, {"type": "unknown"},
            {"type": "achievement_unlocked", "key": "novelist"}, {"type": "milestone_reached", "name": "A Novel"}])")));
    const auto window = open();
    settled();
    ASSERT_TRUE(model.toast().present);
    EXPECT_EQ(model.toast().message, "Level up: Speaker");
    model.showNextEvent();
    EXPECT_EQ(model.toast().message, "Achievement unlocked: Novelist") << "an event with nothing to say is skipped";
    model.showNextEvent();
    EXPECT_EQ(model.toast().message, "Milestone reached: A Novel");
    model.showNextEvent();
    EXPECT_FALSE(model.toast().present);
    EXPECT_TRUE(stats.pendingEvents().empty());
    EXPECT_EQ(qmlWarnings(log.text()), QStringList());
}

TEST_F(DashboardTest, WhileShownItFollowsEachFinishedDictation)
{
    // A service that counts the words that it was sent.
    int wordsSent = 0;
    rig.peer.on("POST", "/v1/stats/sessions", [&](const ScriptedPeer::Request& request) {
        for (const auto session : request.json().value("sessions").toArray())
            wordsSent += session.toObject().value("word_count").toInt();
        return std::optional(ScriptedPeer::Response::text(204, ""));
    });
    rig.peer.on("GET", "/v1/stats", [&](const ScriptedPeer::Request&) {
        return std::optional(ScriptedPeer::Response::json(200,
            statsAnswer(QString(R"("total_words": %1, "avg_wpm": 96, "best_wpm": 130, "sessions": 7, "streak": 3)")
                    .arg(1000 + wordsSent))));
    });
    ResultDelivery delivery(rig.data.settings, rig.data.history);
    delivery.setStatsSyncManager(&stats);
    const auto wordsShown = [&] { return model.totals().at(0).toMap().value("value").toString(); };
    auto window = open();
    settled();
    ASSERT_EQ(wordsShown(), QLocale().toString(1000));

    await(delivery.record({.rawText = "five words spoken right here", .finalText = "Five words.", .duration = 2}));
    ASSERT_TRUE(eventually([&] { return wordsShown() == QLocale().toString(1005); }))
        << "the figures stayed at " << wordsShown().toStdString();
    EXPECT_FALSE(model.isLoading()) << "the figures shown stay while the new ones come";
    await(delivery.record({.rawText = "three more words", .finalText = "Three more words.", .duration = 1}));
    ASSERT_TRUE(eventually([&] { return wordsShown() == QLocale().toString(1008); }));

    // Left, the page asks for nothing more.
    window.reset();
    const auto asked = rig.peer.requestsTo("/v1/stats").size();
    await(delivery.record({.rawText = "unseen", .finalText = "Unseen.", .duration = 1}));
    ASSERT_TRUE(eventually([&] { return wordsSent == 9; }));
    drainEvents();
    EXPECT_EQ(rig.peer.requestsTo("/v1/stats").size(), asked);
    EXPECT_EQ(qmlWarnings(log.text()), QStringList());
}

TEST_F(DashboardTest, ThePeriodIsChosenFromTheKeyboardAndAbsurdFiguresDrawSanely)
{
    answer(200,
        statsAnswer(R"("total_words": -12, "avg_wpm": 2147483647, "best_wpm": -1, "sessions": 3, "streak": 2)",
            summary("99.5", "[]").replace(R"("name": "Orator")", QString(R"("name": "%1")").arg(QString(400, 'x')))));
    const auto window = open();
    settled();
    EXPECT_EQ(model.totals().at(0).toMap().value("value"), "0");
    EXPECT_EQ(model.rank().value("progress"), 1.0);
    EXPECT_EQ(model.chartScale(), 3000000000);
    for (const auto* name : {"Today", "This Week", "This Month"})
        EXPECT_TRUE(window->focusOn(name)) << name;
    ASSERT_TRUE(window->focusOn("This Week"));
    window->press(Qt::Key_Space);
    ASSERT_TRUE(eventually([&] { return rig.peer.requestsTo("/v1/stats").size() == 2; }));
    EXPECT_EQ(rig.peer.requestsTo("/v1/stats").back().query.queryItemValue("period"), "week");
    EXPECT_EQ(model.period(), 1);
    EXPECT_EQ(qmlWarnings(log.text()), QStringList());
}

} // namespace
} // namespace vocto
