#include "Vocto/pages/dictionary/DictionaryModel.h"
#include "Vocto/pages/history/HistoryModel.h"
#include "Vocto/pages/snippets/SnippetsModel.h"
#include "Vocto/shell/AppQml.h"
#include "VoctoKit/data/ModelContainer.h"
#include "support/Bench.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QUuid>

namespace vocto {
namespace {

using Stopwatch = std::chrono::steady_clock;

double millisecondsSince(Stopwatch::time_point start)
{
    return std::chrono::duration<double, std::milli>(Stopwatch::now() - start).count();
}

struct NoClipboard final : Clipboard {
    void setText(const QString&) override {}
};

/// A user's stores after a long while: 10,000 dictations, 5,000 dictionary entries and 1,000 snippets.
struct FullStores {
    FullStores()
    {
        const auto now = QDateTime::currentDateTimeUtc();
        Task<> last;
        for (int index = 0; index < 10'000; ++index) {
            const auto text =
                QString("dictated sentence %1 about the weekly report and bread %2").arg(index).arg(index % 97);
            last =
                history.insert({.rawText = text, .formattedText = text + '.', .createdAt = now.addSecs(-60 * index)});
        }
        bench::turnUntil([&] { return last.isReady(); }, std::chrono::seconds(300));
        dictionary.transaction([&] {
            for (int index = 0; index < 5'000; ++index)
                dictionary.insert({.text = QString("term%1 | turm%1").arg(index),
                    .replacement = index % 2 ? std::optional(QString("Term%1").arg(index)) : std::nullopt,
                    .createdAt = now.addSecs(-index)});
        });
        snippets.transaction([&] {
            for (int index = 0; index < 1'000; ++index)
                snippets.insert({.name = QString("snippet %1").arg(index),
                    .content = QString("The text of snippet %1, a line or two long.").arg(index),
                    .localOnly = index % 5 == 0,
                    .createdAt = now.addSecs(-index)});
        });
    }

    QTemporaryDir folder;
    ModelContainer container = ModelContainer::open(folder.path());
    TranscriptionStore history{container};
    DictionaryStore dictionary{container.mainContext()};
    SnippetStore snippets{container.mainContext()};
};

/// A window of the main window's smallest size, drawn by the same renderer as the program's.
class PageWindow {
public:
    PageWindow()
    {
        prepareQmlEngine(m_engine);
        m_window.resize(700, 500);
        m_window.show();
        QObject::connect(&m_window, &QQuickWindow::frameSwapped, [this] { ++m_frames; });
        bench::turnUntil([&] { return m_window.isExposed() && m_frames > 0; });
    }

    /// From making the page to its first frame on screen.
    double open(const QString& page, QObject* model)
    {
        close();
        const auto start = Stopwatch::now();
        QQmlComponent component(&m_engine, QUrl("qrc:/qt/qml/Vocto/App/" + page));
        m_page.reset(
            qobject_cast<QQuickItem*>(component.createWithInitialProperties({{"model", QVariant::fromValue(model)}})));
        if (!m_page)
            throw std::runtime_error(component.errorString().toStdString());
        m_page->setParentItem(m_window.contentItem());
        m_page->setSize(m_window.size());
        return untilDrawn(start);
    }
    /// From the change to the frame that shows it.
    double change(const std::function<void()>& change)
    {
        const auto start = Stopwatch::now();
        change();
        return untilDrawn(start);
    }
    /// The rows that the page's list has made.
    int madeRows(const char* list) const
    {
        const auto* view = m_page->findChild<QQuickItem*>(list);
        return view ? static_cast<int>(view->property("contentItem").value<QQuickItem*>()->childItems().size()) : -1;
    }
    void close()
    {
        m_page.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    double untilDrawn(Stopwatch::time_point start)
    {
        const auto frames = m_frames;
        m_window.requestUpdate();
        bench::turnUntil([&] { return m_frames > frames; });
        return millisecondsSince(start);
    }

    QQmlEngine m_engine;
    QQuickWindow m_window;
    std::unique_ptr<QQuickItem> m_page;
    int m_frames = 0;
};

/// Opening each page, and typing into the history's search, with full stores.
void pages(benchmark::State& state)
{
    for ([[maybe_unused]] auto _ : state) {
        FullStores stores;
        PageWindow window;
        // The first open of the history in this process, as after a start: its list read from the store, its page
        // made for the first time, until the frame that shows the dictations.
        const auto coldStart = Stopwatch::now();
        HistoryModel history(stores.history);
        window.open("pages/history/HistoryView.qml", &history);
        bench::turnUntil([&] { return history.count() == 10'000; });
        window.change([] {});
        bench::report(state, "pages.history_first_open", millisecondsSince(coldStart), "ms");
        DictionaryModel dictionary(stores.dictionary, nullptr);
        NoClipboard clipboard;
        SnippetsModel snippets({stores.snippets, nullptr, clipboard});

        const std::vector<std::tuple<std::string, QString, QObject*, const char*>> shown{
            {"history", "pages/history/HistoryView.qml", &history, "historyList"},
            {"dictionary", "pages/dictionary/DictionaryView.qml", &dictionary, "entryList"},
            {"snippets", "pages/snippets/SnippetsView.qml", &snippets, "snippetList"},
        };
        for (const auto& [name, page, model, list] : shown) {
            std::vector<double> opens;
            opens.reserve(5);
            for (int time = 0; time < 5; ++time)
                opens.push_back(window.open(page, model));
            bench::report(state, "pages." + name + "_open_median", bench::median(opens), "ms");
            bench::report(state, "pages." + name + "_rows_made", window.madeRows(list), "rows");
        }

        window.open("pages/history/HistoryView.qml", &history);
        std::vector<double> typed;
        QString search;
        for (const auto character : QString("bread 4")) {
            search += character;
            typed.push_back(window.change([&] { history.setSearchText(search); }));
        }
        bench::report(state, "pages.history_search_character_median", bench::median(typed), "ms");
        bench::report(state, "pages.history_search_character_worst", *std::ranges::max_element(typed), "ms");
        window.change([&] { history.setSearchText(""); });

        // A saved dictation reaches the open list: read again from the store, then moved in row by row.
        const auto start = Stopwatch::now();
        auto saved = stores.history.insert({.rawText = "one more", .formattedText = "One more."});
        bench::turnUntil([&] { return history.count() == 10'001; });
        bench::report(state, "pages.history_saved_change", millisecondsSince(start), "ms");
        std::vector<double> dictionaryChanges;
        dictionaryChanges.reserve(5);
        for (int index = 0; index < 5; ++index)
            dictionaryChanges.push_back(
                window.change([&] { stores.dictionary.insert({.text = QString("new %1").arg(index)}); }));
        bench::report(state, "pages.dictionary_saved_change_median", bench::median(dictionaryChanges), "ms");
        window.close();
    }
}
BENCHMARK(pages)->Iterations(1)->Unit(benchmark::kMillisecond);

/// A history of `rows` dictations, written in one transaction.
void fillHistory(const ModelContainer& container, int rows)
{
    auto writer = container.newContext();
    const auto now = QDateTime::currentDateTimeUtc();
    writer.transaction([&] {
        for (int index = 0; index < rows; ++index) {
            const auto text =
                QString("dictated sentence %1 about the weekly report and bread %2").arg(index).arg(index % 97);
            writer.execute("INSERT INTO ZTRANSCRIPTION (ZID, ZRAWTEXT, ZFORMATTEDTEXT, ZSOURCELANGUAGE, "
                           "ZWASTRANSLATED, ZCREATEDAT, ZRECORDINGDURATION) VALUES (?, ?, ?, 'en', 0, ?, 4.5)",
                QUuid::createUuid(), text, text + '.', now.addSecs(-60 - 60 * index));
        }
    });
}

/// How the history page grows with the history: its first open, against the bare read of the rows that it shows,
/// and a dictation saved while it is open, against the bare save.
void historyGrowth(benchmark::State& state)
{
    const auto rows = int(state.range(0));
    const auto name = std::to_string(rows);
    for ([[maybe_unused]] auto _ : state) {
        QTemporaryDir folder;
        auto container = ModelContainer::open(folder.path());
        TranscriptionStore store(container);
        fillHistory(container, rows);

        auto start = Stopwatch::now();
        auto read = store.fetchAll();
        bench::turnUntil([&] { return read.isReady(); }, std::chrono::seconds(300));
        bench::report(state, "history_growth.floor_read_" + name + "_rows", millisecondsSince(start), "ms");

        PageWindow window;
        start = Stopwatch::now();
        HistoryModel history(store);
        window.open("pages/history/HistoryView.qml", &history);
        bench::turnUntil([&] { return history.count() == rows; }, std::chrono::seconds(300));
        window.change([] {});
        bench::report(state, "history_growth.first_open_" + name + "_rows", millisecondsSince(start), "ms");

        std::vector<double> saves;
        std::vector<double> shown;
        for (int index = 0; index < 5; ++index) {
            start = Stopwatch::now();
            auto saved = store.insert({.rawText = "one more", .formattedText = "One more."});
            bench::turnUntil([&] { return saved.isReady(); });
            saves.push_back(millisecondsSince(start));
            bench::turnUntil([&] { return history.count() == rows + index + 1; });
            window.change([] {});
            shown.push_back(millisecondsSince(start));
        }
        bench::report(state, "history_growth.floor_save_" + name + "_rows", bench::median(saves), "ms");
        bench::report(state, "history_growth.saved_and_shown_" + name + "_rows", bench::median(shown), "ms");
        window.close();
    }
}
BENCHMARK(historyGrowth)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vocto
