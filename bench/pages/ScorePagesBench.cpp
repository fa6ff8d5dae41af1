#include "Vocto/pages/dashboard/DashboardModel.h"
#include "Vocto/pages/profile/ProfileModel.h"
#include "Vocto/shell/AppQml.h"
#include "VoctoKit/data/ModelContainer.h"
#include "VoctoKit/service/ServiceSession.h"
#include "support/Bench.h"
#include "support/ScriptedPeer.h"
#include "support/TestKeychainStore.h"

#include <QDate>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

namespace vocto {
namespace {

using Stopwatch = std::chrono::steady_clock;

/// A month of speed by day, the score with all its cards, and a year of days for the heat map.
QByteArray fullStatistics()
{
    QString chart;
    for (int day = 1; day <= 30; ++day)
        chart += QString(R"({"date": "2026-03-%1", "words": %2, "avg_wpm": %3, "sessions": 3},)")
                     .arg(day, 2, 10, QChar('0'))
                     .arg(day * 40)
                     .arg(90 + day % 40);
    chart.chop(1);
    return QString(R"({"period": "day", "total_words": 12840, "avg_wpm": 112, "best_wpm": 164, "sessions": 87,
        "streak": 6, "chart": [%1], "gamification": {
        "rank": {"level": 4, "name": "Storyteller", "total_words": 12840, "next_threshold": 25000, "progress": 0.51},
        "streak": {"current": 6, "best": 19, "freezes_remaining": 2, "freeze_used_today": false},
        "achievements": [{"key": "first_words", "unlocked_at": "x"}, {"key": "streak_7", "unlocked_at": "x"}],
        "achievements_total": 14,
        "challenge": {"type": "words_1000", "description": "", "target": 1000, "progress": 640, "completed": false,
                      "week_start": "2026-03-09"},
        "records": {"best_wpm_ever": 164, "longest_session_ms": 754000, "most_words_day": 2310,
                    "most_productive_weekday": 2},
        "milestone": {"current_book": "A", "current_book_words": 17000, "next_book": "B", "next_book_words": 30000,
                      "progress": 0.4},
        "new_events": []}})")
        .arg(chart)
        .toUtf8();
}

QByteArray yearOfDays()
{
    QString days;
    for (auto day = QDate::currentDate().addDays(-365); day <= QDate::currentDate(); day = day.addDays(1))
        days += QString(R"({"date": "%1", "words": %2, "sessions": 1},)")
                    .arg(day.toString("yyyy-MM-dd"))
                    .arg(day.day() * 13);
    days.chop(1);
    return ("{\"days\": [" + days + "]}").toUtf8();
}

/// A signed-in account against a service on this machine that answers at once.
struct Account {
    Account()
    {
        peer.on("GET", "/v1/stats", ScriptedPeer::Response::json(200, fullStatistics()));
        peer.on("GET", "/v1/stats/heatmap", ScriptedPeer::Response::json(200, yearOfDays()));
        auth.saveWebSession("token", QDateTime::currentDateTimeUtc().addDays(1).toString(Qt::ISODate),
            QString("olena@example.com"), "google");
        auth.updateName("Olena", "Kovalenko");
    }

    QTemporaryDir folder;
    TestKeychainStore secrets;
    KeychainHelper keychain{secrets};
    SettingsManager settings{std::make_unique<Preferences>(folder.filePath("suite.json")), keychain};
    Preferences standard{folder.filePath("standard.json")};
    SystemClock clock;
    ScriptedPeer peer;
    ServiceSession network{Endpoints{.apiOrigin = peer.origin()}, clock, {}};
    AuthManager auth{settings, keychain, network};
    StatsSyncManager stats{standard, auth, network, clock};
    ModelContainer container = ModelContainer::open(folder.path());
    TranscriptionStore history{container};
};

/// From making the page to its first frame on screen, at the main window's smallest size.
double openTime(QQmlEngine& engine, QQuickWindow& window, const QString& page, QObject* model, int& frames)
{
    const auto start = Stopwatch::now();
    QQmlComponent component(&engine, QUrl("qrc:/qt/qml/Vocto/App/" + page));
    std::unique_ptr<QQuickItem> item(
        qobject_cast<QQuickItem*>(component.createWithInitialProperties({{"model", QVariant::fromValue(model)}})));
    if (!item)
        throw std::runtime_error(component.errorString().toStdString());
    item->setParentItem(window.contentItem());
    item->setSize(window.size());
    const auto before = frames;
    window.requestUpdate();
    bench::turnUntil([&] { return frames > before; });
    const auto elapsed = std::chrono::duration<double, std::milli>(Stopwatch::now() - start).count();
    item.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return elapsed;
}

/// Opening the dashboard with a full score and a year of activity already fetched, and the profile page.
void scorePages(benchmark::State& state)
{
    for ([[maybe_unused]] auto _ : state) {
        Account account;
        DashboardModel dashboard(account.stats, account.history, account.clock);
        AppNavigation navigation;
        ProfileModel profile(account.auth, account.network, navigation);
        QQmlEngine engine;
        prepareQmlEngine(engine);
        QQuickWindow window;
        window.resize(700, 500);
        int frames = 0;
        QObject::connect(&window, &QQuickWindow::frameSwapped, [&] { ++frames; });
        window.show();
        bench::turnUntil([&] { return window.isExposed() && frames > 0; });
        // The figures of the last minute are shown without asking the service again.
        dashboard.open();
        bench::turnUntil([&] { return !dashboard.isLoading() && account.stats.heatmapData(); });

        const std::vector<std::tuple<std::string, QString, QObject*>> shown{
            {"dashboard", "pages/dashboard/DashboardView.qml", &dashboard},
            {"profile", "pages/profile/ProfileView.qml", &profile},
        };
        for (const auto& [name, page, model] : shown) {
            std::vector<double> opens;
            opens.reserve(5);
            for (int time = 0; time < 5; ++time)
                opens.push_back(openTime(engine, window, page, model, frames));
            bench::report(state, "pages." + name + "_open_median", bench::median(opens), "ms");
        }
    }
}
BENCHMARK(scorePages)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vocto
