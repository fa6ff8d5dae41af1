#include "PageWindow.h"
#include "PagesRig.h"
#include "Vocto/pages/history/HistoryModel.h"

namespace vocto {
namespace {

Transcription dictated(const QString& formatted, int minutesAgo, std::optional<QString> translated = std::nullopt)
{
    Transcription transcription;
    transcription.rawText = "raw " + formatted;
    transcription.formattedText = formatted;
    transcription.translatedText = std::move(translated);
    transcription.wasTranslated = transcription.translatedText.has_value();
    transcription.createdAt = QDateTime::currentDateTimeUtc().addSecs(-60 * minutesAgo);
    return transcription;
}

QStringList shownTexts(const HistoryModel& model)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.data(model.index(row), HistoryModel::formattedTextRole).toString();
    return texts;
}

class HistoryModelTest : public testing::Test {
protected:
    void save(const Transcription& transcription) { await(rig.data.history.insert(transcription)); }

    PagesRig rig;
    HistoryModel model{rig.data.history};
};

TEST_F(HistoryModelTest, FollowsTheSavedHistoryNewestFirst)
{
    await(model.refresh());
    EXPECT_TRUE(model.historyEmpty());
    EXPECT_EQ(model.count(), 0);
    save(dictated("older", 5));
    save(dictated("newest", 1));
    save(dictated("middle", 3, "mittel"));
    ASSERT_TRUE(eventually([&] { return model.count() == 3; }));
    EXPECT_EQ(shownTexts(model), QStringList({"newest", "middle", "older"}));
    const auto middle = model.index(1);
    EXPECT_EQ(model.data(middle, HistoryModel::rawTextRole), "raw middle");
    EXPECT_EQ(model.data(middle, HistoryModel::translatedTextRole), "mittel");
    EXPECT_EQ(model.data(model.index(0), HistoryModel::translatedTextRole), "");
    EXPECT_FALSE(model.data(middle, HistoryModel::timeRole).toString().isEmpty());

    await(rig.data.history.deleteAll());
    ASSERT_TRUE(eventually([&] { return model.historyEmpty(); }));
    EXPECT_EQ(model.count(), 0);
}

TEST_F(HistoryModelTest, SearchesEveryTextIgnoringCaseAndAccents)
{
    save(dictated(QString::fromUtf8("Meet at the Café"), 3));
    save(dictated(QString::fromUtf8("Привіт, світе"), 2, "Hello, world"));
    save(dictated("Buy bread", 1));
    ASSERT_TRUE(eventually([&] { return model.count() == 3; }));

    const std::vector<std::pair<QString, QStringList>> cases{
        {"cafe", {QString::fromUtf8("Meet at the Café")}},
        {QString::fromUtf8("СВІТ"), {QString::fromUtf8("Привіт, світе")}},
        {"hello", {QString::fromUtf8("Привіт, світе")}}, // the translation
        {"RAW BUY", {"Buy bread"}}, // the raw text
        {"  bread ", {"Buy bread"}},
        {"nothing like it", {}},
        {"", {"Buy bread", QString::fromUtf8("Привіт, світе"), QString::fromUtf8("Meet at the Café")}},
    };
    for (const auto& [typed, expected] : cases) {
        model.setSearchText(typed);
        EXPECT_EQ(shownTexts(model), expected) << typed.toStdString();
    }

    // A dictation saved while searching shows when it matches.
    model.setSearchText("bread");
    save(dictated("More bread", 0));
    ASSERT_TRUE(eventually([&] { return model.count() == 2; }));
    EXPECT_EQ(shownTexts(model), QStringList({"More bread", "Buy bread"}));
    EXPECT_FALSE(model.historyEmpty());
}

/// The history page in a window of its own, loaded for real.
class HistoryViewTest : public HistoryModelTest {
protected:
    void show() { pages.open("pages/history/HistoryView.qml", {{"model", QVariant::fromValue(&model)}}); }
    /// The visible items under the page, in the order of the scene; the list's rows are items, not children.
    QList<QQuickItem*> visibleItems()
    {
        QList<QQuickItem*> items;
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            for (auto* inner : item->childItems())
                if (inner->isVisible()) {
                    items << inner;
                    walk(inner);
                }
        };
        walk(&pages.page());
        return items;
    }
    QList<QQuickItem*> headers()
    {
        QList<QQuickItem*> shown;
        for (auto* item : visibleItems())
            if (item->objectName() == "historyRowHeader")
                shown << item;
        return shown;
    }
    /// The full texts on show in open rows.
    QStringList openTexts()
    {
        QStringList texts;
        for (auto* item : visibleItems())
            if (item->inherits("QQuickTextEdit"))
                texts << item->property("text").toString();
        return texts;
    }

    const LogCapture log;
    PageWindow pages;
};

TEST_F(HistoryViewTest, SearchesAsTheUserTypesAndOpensARowToItsTexts)
{
    model.setSearchText("left over from before");
    save(dictated("<b>first</b> dictation", 2, "erste"));
    save(dictated("second dictation", 1));
    await(model.refresh());
    show();
    EXPECT_EQ(model.searchText(), "") << "a page shown again starts with an empty search";
    ASSERT_EQ(headers().size(), 2);
    EXPECT_EQ(openTexts(), QStringList());

    pages.click(*headers().at(1));
    EXPECT_EQ(openTexts(), QStringList({"raw <b>first</b> dictation", "<b>first</b> dictation", "erste"}));
    pages.click(*headers().at(0));
    EXPECT_EQ(openTexts(), QStringList({"raw second dictation", "second dictation"}));
    // And by the keyboard.
    headers().at(0)->forceActiveFocus(Qt::TabFocusReason);
    pages.press(Qt::Key_Space);
    EXPECT_EQ(openTexts(), QStringList());
    pages.press(Qt::Key_Return);
    EXPECT_EQ(openTexts().size(), 2);

    pages.type("historySearch", "FIRST");
    EXPECT_EQ(model.searchText(), "FIRST");
    EXPECT_EQ(headers().size(), 1);
    pages.type("historySearch", "FIRSTx");
    EXPECT_TRUE(headers().isEmpty());
    EXPECT_EQ(qmlWarnings(log.text()), QStringList());
}

TEST_F(HistoryViewTest, AnEmptyHistoryShowsItsEmptyState)
{
    await(model.refresh());
    show();
    EXPECT_TRUE(headers().isEmpty());
    EXPECT_FALSE(pages.item("historyList")->isVisible());
    EXPECT_EQ(qmlWarnings(log.text()), QStringList());
}

TEST_F(HistoryViewTest, ADictationSavedWhileTheListIsScrolledKeepsItsPlace)
{
    for (int index = 0; index < 60; ++index)
        save(dictated(QString("dictation %1").arg(index), 100 - index));
    ASSERT_TRUE(eventually([&] { return model.count() == 60; }));
    show();
    auto* list = pages.item("historyList");
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, 30), Q_ARG(int, 1 /* ListView.Beginning */));
    drainEvents();
    const auto* topRow =
        list->property("contentItem").value<QQuickItem*>()->childAt(10, list->property("contentY").toReal() + 1);
    ASSERT_TRUE(topRow);
    const auto before = topRow->mapToItem(list, {0, 0}).y();

    save(dictated("the newest", 0));
    ASSERT_TRUE(eventually([&] { return model.count() == 61; }));
    drainEvents();
    EXPECT_EQ(topRow->mapToItem(list, {0, 0}).y(), before) << "the row on top stays where it was";
    EXPECT_EQ(qmlWarnings(log.text()), QStringList());
}

} // namespace
} // namespace vocto
