#include "PageWindow.h"
#include "PagesRig.h"
#include "Vocto/pages/dictionary/DictionaryModel.h"
#include "Vocto/shell/AppQml.h"
#include "VoctoKit/account/SyncManager.h"
#include "VoctoKit/base/Identifiers.h"
#include "support/ScriptedEventLog.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

namespace vocto {
namespace {

class DictionaryTest : public testing::Test {
protected:
    DictionaryTest()
    {
        rig.signIn();
        // With a cursor, each answered push moves it on: the tests see when a push has come back.
        rig.data.standard.set<qint64>(SyncManager::dictionaryCursorKey, 0);
    }

    DictionaryEntry stored(const QString& text, std::optional<QString> replacement = {}, int minutesAgo = 0)
    {
        DictionaryEntry entry{.text = text, .replacement = std::move(replacement)};
        entry.createdAt = QDateTime::currentDateTimeUtc().addSecs(-60 * minutesAgo);
        rig.data.dictionary.insert(entry);
        return entry;
    }
    /// Makes every write of the dictionary fail, as a full or read-only disk would.
    void breakTheStore()
    {
        for (const auto* change : {"INSERT", "UPDATE", "DELETE"})
            rig.data.container.mainContext().execute(QString("CREATE TRIGGER fail_%1 BEFORE %1 ON ZDICTIONARYENTRY "
                                                             "BEGIN SELECT RAISE(ABORT, 'disk is full'); END")
                    .arg(change));
    }
    void mendTheStore()
    {
        for (const auto* change : {"INSERT", "UPDATE", "DELETE"})
            rig.data.container.mainContext().execute(QString("DROP TRIGGER fail_%1").arg(change));
    }
    /// What the service took so far, once the answer to the push that made its log `events` long came back. A
    /// test waits for each push that it starts, so that none is still under way when it ends.
    std::vector<QJsonObject> pushes(qint64 events)
    {
        EXPECT_TRUE(eventually([&] { return sync.dictLastEventID() == events; })) << events;
        drainEvents();
        return service.dictionary.pushed;
    }
    QVariant shown(int row, DictionaryModel::Role role) const { return model.data(model.index(row), role); }
    /// Waits for the edit under way to be kept or refused.
    void settle()
    {
        ASSERT_TRUE(eventually([&] { return !editor.isSaving(); }));
        drainEvents();
    }

    PagesRig rig;
    ScriptedEventLog service{rig.peer};
    SyncManager sync{rig.data.standard, rig.auth, rig.network, rig.data.dictionary, rig.data.snippets};
    DictionaryModel model{rig.data.dictionary, &sync};
    DictionaryEditorModel& editor = *model.editor();
};

TEST_F(DictionaryTest, AHintAndARuleAreStoredAsTypedAndAnnounced)
{
    const QSignalSpy saved(&editor, &DictionaryEditorModel::saved);
    editor.beginNew();
    EXPECT_TRUE(editor.isNew());
    EXPECT_FALSE(editor.isRule()) << "a new entry starts as a hint";
    editor.setText("   ");
    EXPECT_FALSE(editor.canSave()) << "spaces are no word";
    editor.setText("  Kubernetes ");
    ASSERT_TRUE(editor.canSave());
    editor.save();
    ASSERT_EQ(saved.count(), 1);
    pushes(1);

    editor.beginNew();
    editor.chooseRule();
    editor.setText(" | |");
    EXPECT_FALSE(editor.canSave()) << "a rule of separators alone would match nothing";
    editor.setText("jira | gira|dzhira ");
    EXPECT_EQ(editor.variants(), QStringList({"jira", "gira", "dzhira"}));
    editor.setReplacement("Jira");
    editor.save();
    ASSERT_EQ(saved.count(), 2);
    pushes(2);

    editor.beginNew();
    editor.chooseRule();
    editor.setText("um");
    ASSERT_TRUE(editor.canSave()) << "an empty replacement takes the word out";
    editor.save();

    ASSERT_EQ(model.count(), 3);
    EXPECT_EQ(shown(0, DictionaryModel::replacementRole), "");
    EXPECT_EQ(shown(0, DictionaryModel::isRuleRole), true);
    EXPECT_EQ(shown(1, DictionaryModel::variantsRole), QStringList({"jira", "gira", "dzhira"}));
    EXPECT_EQ(shown(2, DictionaryModel::textRole), "Kubernetes");
    EXPECT_EQ(shown(2, DictionaryModel::isRuleRole), false);
    EXPECT_EQ(shown(2, DictionaryModel::variantsRole), QStringList({"Kubernetes"}));
    EXPECT_EQ(rig.data.dictionary.vocabulary(), QStringList({"Kubernetes"}));
    ASSERT_EQ(rig.data.dictionary.replacementRules().size(), 2U);
    EXPECT_EQ(rig.data.dictionary.replacementRules().front().replacement, "Jira");

    const auto sent = pushes(3);
    ASSERT_EQ(sent.size(), 3U);
    EXPECT_EQ(sent.at(0).value("op"), "add");
    EXPECT_EQ(sent.at(0).value("text"), "Kubernetes");
    EXPECT_FALSE(sent.at(0).contains("replacement"));
    EXPECT_EQ(sent.at(1).value("text"), "jira | gira|dzhira");
    EXPECT_EQ(sent.at(1).value("replacement"), "Jira");
    EXPECT_EQ(sent.at(2).value("replacement"), "");
}

TEST_F(DictionaryTest, ATextThatAnEntryHasIsRefusedWithTheSheetKept)
{
    stored("Kubernetes");
    editor.beginNew();
    editor.setText("Kubernetes ");
    editor.save();
    EXPECT_EQ(editor.failure(), "A dictionary entry with this text already exists.");
    EXPECT_EQ(editor.text(), "Kubernetes ");
    EXPECT_EQ(model.count(), 1);

    editor.setText("kubernetes");
    editor.save();
    EXPECT_EQ(editor.failure(), "") << "the text is matched exactly";
    EXPECT_EQ(model.count(), 2);
    pushes(1);
}

TEST_F(DictionaryTest, AnEditWaitsForTheServiceAndARefusalChangesNothingHere)
{
    const auto cube = stored("cube");
    // Another device gave the service this text; this machine has not pulled it yet.
    service.append(service.dictionary, {{"op", "add"}, {"id", uuidString(QUuid::createUuid())}, {"text", "k8s"}});
    const QSignalSpy saved(&editor, &DictionaryEditorModel::saved);

    model.beginEdit(0);
    EXPECT_FALSE(editor.isNew());
    EXPECT_EQ(editor.text(), "cube");
    editor.chooseRule();
    editor.setText("k8s");
    editor.setReplacement("Kubernetes");
    editor.save();
    EXPECT_TRUE(editor.isSaving());
    EXPECT_FALSE(editor.canSave()) << "one change at a time";
    EXPECT_EQ(rig.data.dictionary.allSnapshots().front(), cube) << "nothing changes here before the service took it";
    settle();
    EXPECT_EQ(saved.count(), 0);
    EXPECT_THAT(editor.failure(), HasText("A dictionary entry with this text already exists."));
    EXPECT_EQ(editor.text(), "k8s");
    EXPECT_EQ(editor.replacement(), "Kubernetes");
    EXPECT_EQ(rig.data.dictionary.allSnapshots().front(), cube);

    editor.setText("kube | cube");
    editor.save();
    settle();
    ASSERT_EQ(saved.count(), 1);
    EXPECT_EQ(editor.failure(), "");
    const auto kept = rig.data.dictionary.allSnapshots().front();
    EXPECT_EQ(kept.id, cube.id);
    EXPECT_EQ(kept.text, "kube | cube");
    EXPECT_EQ(kept.replacement, "Kubernetes");
    ASSERT_EQ(service.dictionary.pushed.size(), 1U) << "the refused edit was not taken";
    EXPECT_EQ(service.dictionary.pushed.at(0).value("op"), "edit");
    EXPECT_EQ(service.dictionary.pushed.at(0).value("id"), uuidString(cube.id));

    model.beginEdit(0);
    editor.chooseHint();
    editor.save();
    settle();
    EXPECT_EQ(rig.data.dictionary.allSnapshots().front().replacement, std::nullopt) << "a rule turned into a hint";
}

TEST_F(DictionaryTest, AnEditThatTheServiceCannotTakeShowsWhyAndStaysOpen)
{
    stored("cube");
    rig.peer.on("POST", "/v1/dictionary/events", ScriptedPeer::Response::json(503, "{}"));
    model.beginEdit(0);
    editor.setText("kube");
    editor.save();
    settle();
    EXPECT_THAT(editor.failure(), HasText("could not be saved"));
    EXPECT_EQ(editor.text(), "kube");
    EXPECT_EQ(rig.data.dictionary.allSnapshots().front().text, "cube");
}

TEST_F(DictionaryTest, AFailedWriteKeepsTheSheetAndTheTypedTextAndPushesNothing)
{
    const auto kept = stored("cube");
    breakTheStore();
    editor.beginNew();
    editor.setText("Kubernetes");
    editor.save();
    EXPECT_THAT(editor.failure(), HasText("could not be saved"));
    EXPECT_THAT(editor.failure(), HasText("disk is full"));
    EXPECT_EQ(editor.text(), "Kubernetes");
    EXPECT_TRUE(editor.isNew());

    EXPECT_FALSE(model.deleteEntry(0));
    EXPECT_THAT(model.failure(), HasText("could not be deleted"));
    EXPECT_EQ(rig.data.dictionary.allSnapshots(), std::vector{kept});

    mendTheStore();
    editor.save();
    EXPECT_EQ(editor.failure(), "");
    pushes(1);
    ASSERT_TRUE(model.deleteEntry(1));
    EXPECT_EQ(model.failure(), "");
    const auto sent = pushes(2);
    ASSERT_EQ(sent.size(), 2U) << "nothing of the failed attempts went out";
    EXPECT_EQ(sent.at(0).value("op"), "add");
    EXPECT_EQ(sent.at(1).value("op"), "delete");
    EXPECT_EQ(sent.at(1).value("id"), uuidString(kept.id));
}

TEST_F(DictionaryTest, APulledChangeMovesOnlyTheRowsThatItTouches)
{
    stored("one", {}, 3);
    const auto two = stored("two", {}, 2);
    stored("three", {}, 1);
    const QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    const QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    const QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    const QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    stored("four");
    rig.data.dictionary.updateText(two.id, "2");
    rig.data.dictionary.deleteByID(two.id);
    EXPECT_EQ(resets.count(), 0);
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.at(0).at(1), 0);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(removed.count(), 1);
    ASSERT_EQ(model.count(), 3);
    EXPECT_EQ(shown(2, DictionaryModel::textRole), "one");
}

/// The dictionary page in a window of its own, operated by mouse and keyboard.
class DictionaryViewTest : public DictionaryTest {
protected:
    void open() { page.open("pages/dictionary/DictionaryView.qml", {{"model", QVariant::fromValue(&model)}}); }
    QString typed(const char* field) const { return page.item(field)->property("text").toString(); }

    LogCapture log;
    PageWindow page;
};

TEST_F(DictionaryViewTest, ARuleIsAddedThroughTheSheetWithItsVariantsSpelledOut)
{
    open();
    page.click("addEntry");
    ASSERT_TRUE(page.showing("entryText"));
    EXPECT_FALSE(page.showing("entryReplacement")) << "a hint has no replacement";
    EXPECT_FALSE(page.item("saveEntry")->isEnabled());
    const auto topOf = [&] { return page.item("ruleKind")->mapToScene({0, 0}).y(); };
    const auto choiceTop = topOf();
    page.click("ruleKind");
    ASSERT_TRUE(page.showing("entryReplacement"));
    page.window().grabWindow();
    EXPECT_EQ(topOf(), choiceTop) << "the sheet grows downwards, and what was clicked stays under the pointer";
    EXPECT_TRUE(page.item("entryText")->hasActiveFocus()) << "the typing goes on in the field";
    page.type("entryText", "jira | gira");
    EXPECT_EQ(page.item("variantsPreview")->property("text"), "Looks for: jira, gira");
    page.type("entryReplacement", "<b>Jira</b>");
    page.press(Qt::Key_Return);
    EXPECT_TRUE(eventually([&] { return !page.showing("entryText"); }));
    ASSERT_EQ(model.count(), 1);
    EXPECT_EQ(rig.data.dictionary.replacementRules().front().replacement, "<b>Jira</b>");

    page.click("addEntry");
    EXPECT_EQ(typed("entryText"), "") << "a new sheet starts empty";
    EXPECT_TRUE(page.item("hintKind")->property("checked").toBool()) << "as a hint, whatever was clicked before";
    EXPECT_FALSE(page.item("ruleKind")->property("checked").toBool());
    page.type("entryText", "x");
    page.press(Qt::Key_Escape);
    EXPECT_FALSE(page.showing("entryText"));
    EXPECT_EQ(model.count(), 1) << "Escape writes nothing";
    EXPECT_EQ(pushes(1).size(), 1U);
    EXPECT_EQ(qmlWarnings(log.text()), QStringList());
}

TEST_F(DictionaryViewTest, ARefusedEditKeepsTheSheetOpenWithItsReason)
{
    stored("cube");
    service.append(service.dictionary, {{"op", "add"}, {"id", uuidString(QUuid::createUuid())}, {"text", "kube"}});
    open();
    auto* row = page.row("entryList", 0);
    ASSERT_TRUE(row);
    page.click(*row->findChild<QQuickItem*>("editEntry"));
    ASSERT_TRUE(page.showing("entryText"));
    EXPECT_EQ(typed("entryText"), "cube");
    EXPECT_EQ(page.item("saveEntry")->property("text"), "Save");
    page.type("entryText", "kube");
    page.click("saveEntry");
    settle();
    EXPECT_TRUE(page.showing("saveFailure"));
    EXPECT_TRUE(page.showing("entryText")) << "the sheet stays open";
    EXPECT_EQ(typed("entryText"), "kube");
    EXPECT_EQ(rig.data.dictionary.allSnapshots().front().text, "cube");
    page.click("cancelEntry");
    EXPECT_FALSE(page.showing("entryText"));
    EXPECT_EQ(qmlWarnings(log.text()), QStringList());
}

TEST_F(DictionaryViewTest, TheKeyboardEditsAndDeletesTheCurrentRow)
{
    stored("older", {}, 1);
    stored("newer");
    open();
    for (int presses = 0; presses < 5 && !page.item("entryList")->hasActiveFocus(); ++presses)
        page.press(Qt::Key_Tab);
    ASSERT_TRUE(page.item("entryList")->hasActiveFocus()) << "the list is reached by Tab";
    page.press(Qt::Key_Down);
    page.press(Qt::Key_Return);
    ASSERT_TRUE(page.showing("entryText"));
    EXPECT_EQ(typed("entryText"), "older");
    page.press(Qt::Key_Escape);
    page.press(Qt::Key_Delete);
    pushes(1);
    ASSERT_EQ(model.count(), 1);
    EXPECT_EQ(rig.data.dictionary.allSnapshots().front().text, "newer");
    EXPECT_EQ(qmlWarnings(log.text()), QStringList());
}

TEST_F(DictionaryViewTest, StrangeTextsAreShownAsTheyAreOnRowsOfOneHeight)
{
    const std::vector<QString> texts{
        QString(2000, 'w'),
        "שלום עולם مرحبا",
        "👩‍👩‍👧 🇺🇦",
        "<b>bold</b> &amp; <img src=x>",
    };
    for (const auto& text : texts)
        stored(text, text.startsWith('<') ? std::optional<QString>("<i>x</i>") : std::nullopt);
    open();
    for (int index = 0; index < model.count(); ++index) {
        auto* row = page.row("entryList", index);
        ASSERT_TRUE(row) << index;
        EXPECT_EQ(row->height(), page.row("entryList", 0)->height()) << index;
        EXPECT_LE(row->childrenRect().right(), row->width() + 1) << index;
        for (const auto* label : row->findChildren<QQuickItem*>()) {
            if (label->metaObject()->className() != QByteArray("QQuickText"))
                continue;
            EXPECT_EQ(label->property("textFormat").toInt(), Qt::PlainText);
            EXPECT_LE(label->mapToItem(row, {label->width(), 0}).x(), row->width() + 1) << index;
        }
    }
    EXPECT_EQ(qmlWarnings(log.text()), QStringList());
}

} // namespace
} // namespace vocto
