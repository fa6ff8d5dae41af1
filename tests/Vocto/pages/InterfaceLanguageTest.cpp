#include "PagesRig.h"
#include "Vocto/pages/dashboard/DashboardModel.h"
#include "Vocto/pages/dictionary/DictionaryModel.h"
#include "Vocto/pages/history/HistoryModel.h"
#include "Vocto/pages/home/HomeModel.h"
#include "Vocto/pages/main/MainWindowModel.h"
#include "Vocto/pages/main/SidebarModel.h"
#include "Vocto/pages/microphone/MicrophoneModel.h"
#include "Vocto/pages/models/ModelsModel.h"
#include "Vocto/pages/profile/ProfileModel.h"
#include "Vocto/pages/settings/SettingsAccountModel.h"
#include "Vocto/pages/settings/SettingsModel.h"
#include "Vocto/pages/snippets/SnippetsModel.h"
#include "Vocto/shell/AppQml.h"
#include "VoctoDesktop/pulse/PulseDeviceList.h"
#include "VoctoKit/data/LocalizationManager.h"
#include "VoctoLocal/models/CleanupModelCatalog.h"
#include "VoctoLocal/spelling/HunspellSpellChecker.h"
#include "VoctoLocal/spelling/SpellDictionaryCatalog.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>
#include <QTranslator>

namespace vocto {
namespace {

/// The process speaks that language while it lives, as Vocto does once the user has chosen it.
class Speaking {
public:
    explicit Speaking(const QString& language)
    {
        QLocale::setDefault(QLocale(language));
        if (m_translator.load(QLocale(language), "Vocto", "_", ":/i18n"))
            QCoreApplication::installTranslator(&m_translator);
    }
    ~Speaking()
    {
        QCoreApplication::removeTranslator(&m_translator);
        QLocale::setDefault(QLocale("en"));
    }
    bool loaded() const { return !m_translator.isEmpty(); }

private:
    QTranslator m_translator;
};

/// Names that every language writes in Latin letters: the product, the companies one signs in with, the keys as
/// the desktop labels them, the models by their makers' names, and languages named in their own words.
const QSet<QString>& namesInLatin()
{
    static const QSet<QString> names{"Vocto", "Apple", "Google", "Ctrl", "Alt", "Shift", "Super", "Space", "AltGr",
        "Esc", "Enter", "Tab", "PipeWire", "PulseAudio", "Whisper", "Tiny", "Base", "Small", "Medium", "Large", "Turbo",
        "Qwen", "Gemma", "Llama", "SmolLM", "GGUF", "Distil", "bit", "GPT", "English", "Deutsch", "Español", "Français",
        "Italiano", "Polski", "Português", "AAC", "HTTPS", "Hunspell", "Wayland",
        // The sound server's own words for why it cannot be reached, quoted in the message that says so.
        "Connection", "refused"};
    return names;
}

/// The visible texts of the scene that carry a word in Latin letters that is no name.
QStringList textsInEnglish(QQuickItem& root, const QSet<QString>& userTexts)
{
    static const QRegularExpression word(R"(\p{Latin}{2,})");
    QStringList found;
    const std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        for (auto* inner : item->childItems()) {
            if (!inner->isVisible())
                continue;
            const bool textual = inner->inherits("QQuickText") || inner->inherits("QQuickTextInput")
                || inner->inherits("QQuickTextEdit");
            for (const auto* property : {"text", "placeholderText"}) {
                const auto text = textual || QByteArray(property) == "placeholderText"
                    ? inner->property(property).toString()
                    : QString();
                if (text.isEmpty() || userTexts.contains(text))
                    continue;
                for (auto match = word.globalMatch(text); match.hasNext();) {
                    if (!namesInLatin().contains(match.next().captured())) {
                        found << text;
                        break;
                    }
                }
            }
            walk(inner);
        }
    };
    walk(&root);
    found.removeDuplicates();
    return found;
}

Transcription spoken(const QString& text, double seconds, int hoursAgo)
{
    Transcription transcription;
    transcription.rawText = text;
    transcription.formattedText = text;
    transcription.recordingDuration = seconds;
    transcription.createdAt = QDateTime::currentDateTimeUtc().addSecs(-3600 * hoursAgo);
    return transcription;
}

/// The signed-in window with every page that a user opens, over real services, shown on screen.
class SignedInWindow {
public:
    explicit SignedInWindow(PagesRig& rig)
        : m_rig(rig)
    {
        prepareQmlEngine(m_engine);
        m_window.resize(900, 640);
        QQmlComponent component(&m_engine, QUrl("qrc:/qt/qml/Vocto/App/pages/main/MainWindowView.qml"));
        m_view.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties({
            {"sidebar", QVariant::fromValue(&m_sidebar)},
            {"navigation", QVariant::fromValue(&m_navigation)},
            {"model", QVariant::fromValue(&m_windowModel)},
            {"home", QVariant::fromValue(&m_home)},
            {"snippets", QVariant::fromValue(&m_snippets)},
            {"history", QVariant::fromValue(&m_history)},
            {"dictionary", QVariant::fromValue(&m_dictionary)},
            {"microphone", QVariant::fromValue(&m_microphone)},
            {"settings", QVariant::fromValue(&m_settings)},
            {"account", QVariant::fromValue(&m_account)},
            {"dashboard", QVariant::fromValue(&m_dashboard)},
            {"profile", QVariant::fromValue(&m_profile)},
            {"models", QVariant::fromValue(&m_models)},
        })));
        EXPECT_TRUE(m_view) << component.errorString().toStdString();
        if (!m_view)
            return;
        m_view->setParentItem(m_window.contentItem());
        m_view->setSize(m_window.size());
        m_window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        drainEvents();
    }
    ~SignedInWindow()
    {
        m_view.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        drainEvents();
    }

    bool loaded() const { return m_view != nullptr; }
    QQuickItem& scene() { return *m_window.contentItem(); }
    void show(const QString& page)
    {
        m_view->setProperty("selection", page);
        drainEvents();
        m_models.appear();
        settle();
    }
    /// A frame lays the scene out as it is drawn, its layouts and elisions included.
    void settle()
    {
        drainEvents();
        m_window.grabWindow();
        drainEvents();
    }
    /// Chooses a tab of the settings page, which shows it.
    void showSettingsTab(const QString& tab)
    {
        show("Settings");
        for (auto* view : m_view->findChildren<QQuickItem*>())
            if (QString(view->metaObject()->className()).startsWith("SettingsView"))
                view->setProperty("selection", tab);
        settle();
    }

private:
    struct : Clipboard {
        void setText(const QString&) override {}
    } m_clipboard;
    struct : Browser {
        void open(const QUrl&, std::function<void()>) override {}
    } m_browser;

    PagesRig& m_rig;
    QQmlEngine m_engine;
    QQuickWindow m_window;
    AppNavigation m_navigation;
    HomeModel m_home{{m_rig.engine, m_rig.data.settings, nullptr, m_rig.toneCatalog, m_rig.data.history, m_navigation}};
    MainWindowModel m_windowModel{m_rig.engine};
    SidebarModel m_sidebar{m_rig.auth};
    SnippetsModel m_snippets{{m_rig.data.snippets, nullptr, m_clipboard}};
    HistoryModel m_history{m_rig.data.history};
    DictionaryModel m_dictionary{m_rig.data.dictionary, nullptr};
    PulseDeviceList m_microphones{m_rig.clock};
    MicrophoneModel m_microphone{m_rig.data.settings, m_microphones};
    LocalizationManager m_localization{m_rig.data.standard};
    SettingsModel m_settings{{m_rig.data.settings, nullptr, m_localization, m_rig.toneCatalog, nullptr, {}}};
    SettingsAccountModel m_account{{m_rig.auth, m_rig.network, m_browser, "1.0"}};
    StatsSyncManager m_stats{m_rig.data.standard, m_rig.auth, m_rig.network, m_rig.clock};
    DashboardModel m_dashboard{m_stats, m_rig.data.history, m_rig.clock};
    ProfileModel m_profile{m_rig.auth, m_rig.network, m_navigation};
    ModelManager m_store{m_rig.data.standard,
        ModelCatalogs{CleanupModelCatalog::models(QUrl("http://127.0.0.1:1")), SpellDictionaryCatalog::dictionaries(),
            QUrl("http://127.0.0.1:1")},
        m_rig.temporary.filePath("models")};
    HunspellSpellChecker m_spelling{m_store, nullptr};
    ModelsModel m_models{ModelRowModel::Services{m_store, m_rig.engine, &m_spelling}};
    std::unique_ptr<QQuickItem> m_view;
};

// Each language counts with its own forms: English has two, Ukrainian three (1, 2–4, 5 and more, and 11–14).
TEST(InterfaceLanguage, CountsTakeEachLanguagesPluralForms)
{
    const std::vector<std::tuple<const char*, int, const char*, const char*>> cases{
        {"en", 1, "1 day", "transcription"},
        {"en", 3, "3 days", "transcriptions"},
        {"uk", 1, "1 день", "диктування"},
        {"uk", 3, "3 дні", "диктування"},
        {"uk", 5, "5 днів", "диктувань"},
        {"uk", 12, "12 днів", "диктувань"},
        {"uk", 21, "21 день", "диктування"},
    };
    for (const auto& [language, count, days, transcriptions] : cases) {
        const Speaking speaking(language);
        ASSERT_TRUE(speaking.loaded()) << language;
        EXPECT_EQ(QCoreApplication::translate("DashboardView", "%Ln days", nullptr, count), days) << language;
        EXPECT_EQ(
            QCoreApplication::translate("HomeView", "transcriptions", "after the number of transcriptions", count),
            transcriptions)
            << language << " " << count;
    }
}

// Every text that the window shows in Ukrainian comes from the catalogue: one that stays English went past it, on
// a page, in a figure or in a text that a view model makes.
TEST(InterfaceLanguage, EveryVisibleTextOfTheWindowIsUkrainian)
{
    const Speaking ukrainian("uk");
    ASSERT_TRUE(ukrainian.loaded());
    PagesRig rig;
    rig.signIn();
    rig.answerTones(200, R"({"tones": []})");
    // What the service names, it names in the user's language itself.
    rig.peer.on("GET", "/v1/stats/heatmap",
        ScriptedPeer::Response::json(200, R"({"days": [{"date": "2026-03-01", "words": 40, "sessions": 2}]})"));
    rig.peer.on("GET", "/v1/stats", ScriptedPeer::Response::json(200, R"({"period": "day",
        "total_words": 1234, "avg_wpm": 96, "best_wpm": 130, "sessions": 7, "streak": 3,
        "chart": [{"hour": "09:00", "words": 50, "avg_wpm": 90, "sessions": 1},
                  {"hour": "14:00", "words": 70, "avg_wpm": 110, "sessions": 2}],
        "gamification": {
            "rank": {"level": 3, "name": "Оратор", "total_words": 1200, "next_threshold": 5000, "progress": 0.2},
            "streak": {"current": 4, "best": 9, "freezes_remaining": 1, "freeze_used_today": false},
            "achievements": [{"key": "novelist", "unlocked_at": "2026-02-01"}], "achievements_total": 14,
            "challenge": {"type": "words_500", "description": "Надиктуйте 500 слів", "target": 500, "progress": 120,
                          "completed": false, "week_start": "2026-03-02"},
            "records": {"best_wpm_ever": 180, "longest_session_ms": 540000, "most_words_day": 3000,
                        "most_productive_weekday": 0},
            "milestone": {"current_book": "Кобзар", "current_book_words": 1000, "next_book": "Енеїда",
                          "next_book_words": 50000, "progress": 0.4},
            "new_events": []}})"));
    const QString dictation = "Нагадай мені подзвонити в четвер.";
    await(rig.data.history.insert(spoken(dictation, 3.5, 2)));
    await(rig.data.history.insert(spoken(dictation, 2.0, 30)));
    SignedInWindow window(rig);
    ASSERT_TRUE(window.loaded());
    const QSet<QString> userTexts{dictation};
    QStringList english;
    QStringList seen;
    const auto look = [&](const QString& where) {
        for (const auto& text : textsInEnglish(window.scene(), userTexts))
            if (!seen.contains(text)) {
                seen << text;
                english << where + ": " + text;
            }
    };
    for (const auto* page :
        {"Home", "Dashboard", "History", "Dictionary", "Snippets", "Microphone", "Models", "Profile"}) {
        window.show(page);
        look(page);
    }
    for (const auto* tab : {"General", "Transcription", "Account"}) {
        window.showSettingsTab(tab);
        look(QString("Settings, ") + tab);
    }
    EXPECT_TRUE(english.isEmpty()) << "these texts stay English in the Ukrainian interface:\n  "
                                   << english.join("\n  ").toStdString();
}

} // namespace
} // namespace vocto
