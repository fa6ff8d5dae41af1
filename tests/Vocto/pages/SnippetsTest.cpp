#include "PageWindow.h"
#include "PagesRig.h"
#include "Vocto/pages/snippets/SnippetsModel.h"
#include "VoctoKit/account/SyncManager.h"
#include "VoctoKit/base/Identifiers.h"
#include "support/ScriptedEventLog.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

namespace vocto {
namespace {

struct RecordingClipboard final : Clipboard {
    void setText(const QString& text) override { this->text = text; }
    QString text;
};

class SnippetsTest : public testing::Test {
protected:
    SnippetsTest()
    {
        rig.signIn();
        // With a cursor, each answered push moves it on: the tests see when a push has come back.
        rig.data.standard.set<qint64>(SyncManager::snippetCursorKey, 0);
    }

    Snippet stored(const QString& name, const QString& content, bool localOnly, int minutesAgo = 0)
    {
        Snippet snippet{.name = name, .content = content, .localOnly = localOnly};
        snippet.createdAt = QDateTime::currentDateTimeUtc().addSecs(-60 * minutesAgo);
        rig.data.snippets.insert(snippet);
        return snippet;
    }
    /// Makes every write of the snippets fail, as a full or read-only disk would.
    void breakTheStore()
    {
        for (const auto* change : {"INSERT", "UPDATE", "DELETE"})
            rig.data.container.mainContext().execute(QString("CREATE TRIGGER fail_%1 BEFORE %1 ON ZSNIPPET "
                                                             "BEGIN SELECT RAISE(ABORT, 'disk is full'); END")
                    .arg(change));
    }
    void mendTheStore()
    {
        for (const auto* change : {"INSERT", "UPDATE", "DELETE"})
            rig.data.container.mainContext().execute(QString("DROP TRIGGER fail_%1").arg(change));
    }
    /// The pushes so far, once `count` have been answered, one after the other.
    std::vector<QJsonObject> pushes(qint64 count)
    {
        EXPECT_TRUE(eventually([&] { return sync.snippetLastEventID() == count; })) << count;
        drainEvents();
        return service.snippets.pushed;
    }
    QString displayed(int row) const
    {
        return model.data(model.index(row), SnippetsModel::displayContentRole).toString();
    }

    PagesRig rig;
    ScriptedEventLog service{rig.peer};
    SyncManager sync{rig.data.standard, rig.auth, rig.network, rig.data.dictionary, rig.data.snippets};
    RecordingClipboard clipboard;
    SnippetsModel model{{rig.data.snippets, &sync, clipboard}};
    SnippetEditorModel& editor = *model.editor();
};

TEST_F(SnippetsTest, ANewSnippetIsStoredAsTypedAndOnlyASharedOneIsAnnounced)
{
    editor.beginNew();
    EXPECT_TRUE(editor.isNew());
    EXPECT_FALSE(editor.canSave());
    EXPECT_FALSE(editor.save());
    editor.setName("   ");
    EXPECT_FALSE(editor.canSave()) << "no content yet";
    editor.setContent("Kind regards,\nAnn");
    ASSERT_TRUE(editor.canSave()) << "spaces alone fill a field";
    ASSERT_TRUE(editor.save());

    editor.beginNew();
    editor.setName("pin");
    editor.setContent("1234");
    editor.setLocalOnly(true);
    ASSERT_TRUE(editor.save());

    ASSERT_EQ(model.count(), 2);
    EXPECT_EQ(model.data(model.index(0), SnippetsModel::nameRole), "pin");
    EXPECT_EQ(model.data(model.index(1), SnippetsModel::nameRole), "   ");
    const auto sent = pushes(1);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent.at(0).value("op"), "add");
    EXPECT_EQ(sent.at(0).value("name"), "   ");
    EXPECT_EQ(sent.at(0).value("content"), "Kind regards,\nAnn");
}

TEST_F(SnippetsTest, AnEditIsPushedByHowItsSharingChanged)
{
    struct Case {
        bool before;
        bool after;
        QString op; ///< empty: nothing is sent
    };
    const std::vector<Case> cases{
        {false, false, "edit"},
        {true, false, "add"},
        {false, true, "delete"},
        {true, true, ""},
    };
    qint64 expected = 0;
    for (const auto& [before, after, op] : cases) {
        const auto snippet = stored("sig", "Ann", before);
        editor.beginEdit(snippet);
        EXPECT_FALSE(editor.isNew());
        EXPECT_EQ(editor.name(), "sig");
        EXPECT_EQ(editor.localOnly(), before);
        editor.setContent("Ann Lee");
        editor.setLocalOnly(after);
        ASSERT_TRUE(editor.save());
        if (!op.isEmpty())
            pushes(++expected);
        // A push after each case shows what the edit sent, in order.
        detach(sync.pushSnippetDelete(QUuid::createUuid(), Sharing::synced));
        const auto sent = pushes(++expected);
        ASSERT_EQ(sent.size(), size_t(expected)) << before << after;
        if (!op.isEmpty()) {
            const auto& event = sent.at(expected - 2);
            EXPECT_EQ(event.value("op"), op) << before << after;
            EXPECT_EQ(event.value("id"), uuidString(snippet.id));
        }
        const auto kept = rig.data.snippets.allSnapshots().front();
        EXPECT_EQ(kept.content, "Ann Lee");
        EXPECT_EQ(kept.localOnly, after);
    }
}

TEST_F(SnippetsTest, AFailedWriteKeepsTheSheetAndTheTypedTextAndPushesNothing)
{
    const auto shared = stored("sig", "Ann", false);
    breakTheStore();

    editor.beginNew();
    editor.setName("addr");
    editor.setContent("1 Main St");
    EXPECT_FALSE(editor.save());
    EXPECT_TRUE(editor.failure().contains("could not be saved")) << editor.failure().toStdString();
    EXPECT_TRUE(editor.failure().contains("disk is full"));
    EXPECT_EQ(editor.name(), "addr");
    EXPECT_EQ(editor.content(), "1 Main St");
    EXPECT_TRUE(editor.isNew());

    editor.beginEdit(shared);
    editor.setContent("Ann Lee");
    EXPECT_FALSE(editor.save());
    EXPECT_EQ(editor.content(), "Ann Lee");

    EXPECT_FALSE(model.deleteSnippet(0));
    EXPECT_TRUE(model.failure().contains("could not be deleted"));
    EXPECT_EQ(rig.data.snippets.allSnapshots(), std::vector<Snippet>{shared});

    mendTheStore();
    ASSERT_TRUE(editor.save()) << "the same sheet saves once the disk is back";
    EXPECT_EQ(editor.failure(), "");
    pushes(1);
    ASSERT_TRUE(model.deleteSnippet(0));
    EXPECT_EQ(model.failure(), "");
    const auto sent = pushes(2);
    ASSERT_EQ(sent.size(), 2U) << "nothing of the failed attempts went out";
    EXPECT_EQ(sent.at(0).value("op"), "edit");
    EXPECT_EQ(sent.at(1).value("op"), "delete");
    EXPECT_TRUE(rig.data.snippets.allSnapshots().empty());
}

TEST_F(SnippetsTest, ADeletionGoesOutOnlyForASharedSnippetAndStaysLocalWhenTheServiceIsDown)
{
    stored("local", "secret", true, 2);
    stored("shared", "text", false, 1);
    rig.peer.on("POST", "/v1/snippets/events", ScriptedPeer::Response::json(503, "{}"));
    const LogCapture log;
    ASSERT_TRUE(model.deleteSnippet(0));
    ASSERT_TRUE(model.deleteSnippet(0));
    EXPECT_EQ(model.count(), 0);
    EXPECT_TRUE(eventually([&] { return log.text().contains("Push snippet event failed"); }));
    drainEvents();
    ASSERT_EQ(rig.peer.requestsTo("/v1/snippets/events").size(), 1U);
    EXPECT_EQ(model.failure(), "") << "a failed push is only logged";
}

TEST_F(SnippetsTest, ALocalOnlyContentIsMaskedByItsLengthUntilItsRowIsClicked)
{
    const std::vector<std::pair<QString, QString>> masks{
        {QString(40, 'x'), QString(32, QChar(0x2022))},
        {"12345", QString(5, QChar(0x2022))},
        {"👩‍👩‍👧", QString(QChar(0x2022))},
        {"", ""},
    };
    for (const auto& [content, mask] : masks)
        EXPECT_EQ(model.displayContent({.content = content, .localOnly = true}), mask);
    EXPECT_EQ(model.displayContent({.content = "<b>plain</b>", .localOnly = false}), "<b>plain</b>");

    stored("pin", "1234", true, 1);
    stored("sig", "Ann", false, 0);
    model.toggleReveal(0);
    EXPECT_EQ(displayed(0), "Ann");
    model.toggleReveal(1);
    EXPECT_EQ(displayed(1), "1234");
    model.copy(1);
    EXPECT_EQ(clipboard.text, "1234");
    model.toggleReveal(1);
    EXPECT_EQ(displayed(1), "••••");
    model.copy(1);
    EXPECT_EQ(clipboard.text, "1234") << "copying a masked row copies the content";
    EXPECT_EQ(displayed(1), "••••") << "and does not reveal it";

    model.toggleReveal(1);
    model.maskAll();
    EXPECT_EQ(displayed(1), "••••") << "leaving the page masks it again";
}

TEST_F(SnippetsTest, ASavedChangeMovesOnlyTheRowsThatItTouches)
{
    stored("older", "a", false, 2);
    const auto pin = stored("pin", "1234", true, 1);
    const QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    const QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    stored("newest", "b", false);
    rig.data.snippets.remove(pin);
    EXPECT_EQ(resets.count(), 0) << "the list keeps its place";
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.at(0).at(1), 0);
    ASSERT_EQ(model.count(), 2);
    EXPECT_EQ(model.data(model.index(1), SnippetsModel::nameRole), "older");
}

TEST_F(SnippetsTest, ASnippetThatTurnsSharedAndBackIsMaskedAgain)
{
    const auto pin = stored("pin", "1234", true);
    model.toggleReveal(0);
    ASSERT_EQ(displayed(0), "1234");
    editor.beginEdit(pin);
    editor.setLocalOnly(false);
    ASSERT_TRUE(editor.save());
    pushes(1);
    EXPECT_EQ(displayed(0), "1234");
    editor.setLocalOnly(true);
    ASSERT_TRUE(editor.save());
    pushes(2);
    EXPECT_EQ(displayed(0), "••••");
}

/// The snippets page in a window of its own, operated by mouse and keyboard.
class SnippetsViewTest : public SnippetsTest {
protected:
    void open() { pages.open("pages/snippets/SnippetsView.qml", {{"model", QVariant::fromValue(&model)}}); }
    QQuickItem* item(const char* name) const { return pages.item(name); }
    bool showing(const char* name) const { return pages.showing(name); }
    void click(const char* name) { pages.click(name); }
    void type(const char* field, const QString& text) { pages.type(field, text); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { pages.press(key, modifiers); }
    void clickRow(int row, Qt::MouseButton button)
    {
        auto* delegate = pages.row("snippetList", row);
        ASSERT_TRUE(delegate) << row;
        const auto centre = delegate->mapToScene({delegate->width() / 2, delegate->height() / 2}).toPoint();
        QTest::mouseClick(&pages.window(), button, {}, centre);
        drainEvents();
    }

    LogCapture log;
    PageWindow pages;
};

TEST_F(SnippetsViewTest, ASnippetIsAddedThroughTheSheetAndAFailedSaveKeepsItOpen)
{
    rig.answerTones(200, R"({"tones": []})");
    open();
    EXPECT_EQ(model.count(), 0);
    click("addSnippet");
    ASSERT_TRUE(showing("snippetName"));
    EXPECT_FALSE(item("saveSnippet")->isEnabled());
    type("snippetName", "sig");
    type("snippetContent", "Ann <b>Lee</b>");
    ASSERT_TRUE(item("saveSnippet")->isEnabled());

    breakTheStore();
    click("saveSnippet");
    EXPECT_TRUE(showing("saveFailure"));
    EXPECT_TRUE(showing("snippetName")) << "the sheet stays open";
    EXPECT_EQ(item("snippetContent")->property("text"), "Ann <b>Lee</b>");

    mendTheStore();
    click("saveSnippet");
    EXPECT_TRUE(eventually([&] { return !showing("snippetName"); }));
    ASSERT_EQ(model.count(), 1);
    EXPECT_EQ(rig.data.snippets.allSnapshots().front().content, "Ann <b>Lee</b>");
    EXPECT_EQ(pushes(1).size(), 1U);

    click("addSnippet");
    type("snippetName", "x");
    press(Qt::Key_Escape);
    EXPECT_FALSE(showing("snippetName"));
    EXPECT_EQ(model.count(), 1) << "Escape writes nothing";
    EXPECT_EQ(qmlWarnings(log.text()), QStringList());
}

TEST_F(SnippetsViewTest, ARowRevealsOnAClickAndItsMenuCopiesEditsAndDeletes)
{
    rig.answerTones(200, R"({"tones": []})");
    stored("pin", "1234", true, 1);
    stored("sig", "Ann", false, 0);
    open();
    ASSERT_FALSE(showing("deleteFailure"));
    clickRow(1, Qt::LeftButton);
    EXPECT_EQ(displayed(1), "1234");
    clickRow(1, Qt::RightButton);
    click("copySnippet");
    EXPECT_EQ(clipboard.text, "1234");

    clickRow(0, Qt::RightButton);
    click("editSnippet");
    ASSERT_TRUE(showing("snippetName"));
    EXPECT_EQ(item("snippetName")->property("text"), "sig");
    EXPECT_EQ(item("saveSnippet")->property("text"), "Save");
    click("cancelSnippet");
    EXPECT_FALSE(showing("snippetName"));

    breakTheStore();
    clickRow(0, Qt::RightButton);
    click("deleteSnippet");
    EXPECT_TRUE(showing("deleteFailure"));
    EXPECT_EQ(model.count(), 2);
    mendTheStore();
    clickRow(0, Qt::RightButton);
    click("deleteSnippet");
    EXPECT_FALSE(showing("deleteFailure"));
    EXPECT_EQ(model.count(), 1);
    const auto sent = pushes(1);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent.at(0).value("op"), "delete");
    EXPECT_EQ(qmlWarnings(log.text()), QStringList());
}

TEST_F(SnippetsViewTest, TheKeyboardRevealsEditsOpensTheMenuAndDeletesWithoutReadingAMaskedContentOut)
{
    rig.answerTones(200, R"({"tones": []})");
    stored("sig", "Ann", false, 1);
    stored("pin", "1234", true, 0);
    open();
    auto* list = item("snippetList");
    for (int presses = 0; presses < 5 && !list->hasActiveFocus(); ++presses)
        press(Qt::Key_Tab);
    ASSERT_TRUE(list->hasActiveFocus()) << "the list is reached by Tab";
    const auto rowAt = [&](int row) { return pages.row("snippetList", row); };
    // What a screen reader reads after the row's name.
    const auto description = [&](int row) {
        for (const auto* child : rowAt(row)->children())
            if (QString(child->metaObject()->className()).contains("QQuickAccessibleAttached"))
                return child->property("description").toString();
        return QString();
    };
    EXPECT_EQ(description(0), "Local only, content hidden");
    EXPECT_EQ(description(1), "Ann");

    press(Qt::Key_Space);
    EXPECT_EQ(displayed(0), "1234");
    EXPECT_EQ(description(0), "Local only: 1234");
    press(Qt::Key_Space);
    EXPECT_EQ(displayed(0), QString(4, QChar(0x2022)));

    press(Qt::Key_Return);
    ASSERT_TRUE(showing("snippetName"));
    EXPECT_EQ(item("snippetName")->property("text"), "pin");
    EXPECT_TRUE(item("snippetLocalOnly")->property("checked").toBool());
    click("snippetLocalOnly");
    EXPECT_FALSE(editor.localOnly());
    EXPECT_FALSE(item("snippetLocalOnly")->property("checked").toBool());
    press(Qt::Key_Escape);
    EXPECT_FALSE(showing("snippetName"));
    EXPECT_TRUE(list->hasActiveFocus()) << "the closed sheet gives the list its focus back";

    press(Qt::Key_Down);
    press(Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(showing("copySnippet")) << "Shift+F10 opens the row's menu";
    press(Qt::Key_Escape);

    press(Qt::Key_Delete);
    ASSERT_EQ(model.count(), 1);
    EXPECT_EQ(rig.data.snippets.allSnapshots().front().name, "pin");
    EXPECT_EQ(pushes(1).at(0).value("op"), "delete");
    EXPECT_EQ(qmlWarnings(log.text()), QStringList());
}

} // namespace
} // namespace vocto
