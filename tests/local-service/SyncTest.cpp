#include "ServiceFixture.h"

#include <QJsonArray>

namespace vocto::local {

namespace {

const QString first = "6F9619FF-8B86-D011-B42D-00C04FC964FF";
const QString second = "0E984725-C51C-4BF4-9960-E1C80E27ABA0";

class SyncTest : public ServiceTest {
protected:
    Answer push(const QString& path, const QJsonArray& events)
    {
        return sendJson("POST", path, QJsonObject{{"events", events}}, token);
    }
    QJsonObject pull(const QString& path, const QString& query = {})
    {
        return send("GET", path + query, {}, token).json();
    }

    QString token = signIn();
};

TEST_F(SyncTest, HandsEachClientTheEventsAfterItsCursor)
{
    const QString path = "/v1/dictionary/events";
    EXPECT_EQ(push(path, {QJsonObject{{"op", "add"}, {"id", first.toLower()}, {"text", "Vocto"}}}).json(),
        (QJsonObject{{"applied", 1}, {"last_event_id", 1}}));
    clock.advance(1min);
    push(path,
        {QJsonObject{{"op", "add"}, {"id", second}, {"text", "teh"}, {"replacement", "the"}},
            QJsonObject{{"op", "delete"}, {"id", first}}});

    const auto all = pull(path);
    EXPECT_EQ(all.value("last_event_id"), 3);
    const auto events = all.value("events").toArray();
    ASSERT_EQ(events.size(), 3);
    // Identifiers in their upper-case form; a value that an event does not carry is left out.
    EXPECT_EQ(events[0].toObject(),
        (QJsonObject{{"op", "add"}, {"id", first}, {"text", "Vocto"}, {"timestamp", "2026-03-10T09:30:00Z"}}));
    EXPECT_EQ(events[1].toObject().value("replacement"), "the");
    EXPECT_EQ(
        events[2].toObject(), (QJsonObject{{"op", "delete"}, {"id", first}, {"timestamp", "2026-03-10T09:31:00Z"}}));

    const auto later = pull(path, "?since_id=2");
    EXPECT_EQ(later.value("events").toArray().size(), 1);
    EXPECT_EQ(later.value("last_event_id"), 3);
    EXPECT_EQ(pull(path, "?since_id=3").value("events").toArray().size(), 0);
    EXPECT_EQ(send("GET", path + "?since_id=two", {}, token).status, 400);
}

TEST_F(SyncTest, KeepsOnlyEventsThatChangeSomething)
{
    const QString path = "/v1/snippets/events";
    push(path, {QJsonObject{{"op", "add"}, {"id", first}, {"name", "sig"}, {"content", "Regards"}}});
    // As on every client: an add never overwrites, an edit or delete of an unknown record is void.
    const auto answer = push(path,
        {QJsonObject{{"op", "add"}, {"id", first}, {"name", "other"}, {"content", "x"}},
            QJsonObject{{"op", "edit"}, {"id", second}, {"name", "n"}, {"content", "c"}},
            QJsonObject{{"op", "delete"}, {"id", second}}});
    EXPECT_EQ(answer.json(), (QJsonObject{{"applied", 0}, {"last_event_id", 1}}));
    push(path, {QJsonObject{{"op", "edit"}, {"id", first}, {"name", "sig"}, {"content", "Best"}}});
    EXPECT_EQ(pull(path, "?since_id=1").value("events").toArray()[0].toObject().value("content"), "Best");
}

TEST_F(SyncTest, RefusesADictionaryTextThatIsThereAlready)
{
    const QString path = "/v1/dictionary/events";
    push(path, {QJsonObject{{"op", "add"}, {"id", first}, {"text", "Vocto"}}});
    const auto duplicate = push(path, {QJsonObject{{"op", "add"}, {"id", second}, {"text", "Vocto"}}});
    EXPECT_EQ(duplicate.status, 409);
    EXPECT_EQ(duplicate.errorCode(), "duplicate_text");
    // Editing an entry without changing its text is no duplicate.
    EXPECT_EQ(
        push(path, {QJsonObject{{"op", "edit"}, {"id", first}, {"text", "Vocto"}, {"replacement", "VOCTO"}}}).status,
        200);
    // Snippets may share names.
    const QString snippets = "/v1/snippets/events";
    push(snippets, {QJsonObject{{"op", "add"}, {"id", first}, {"name", "a"}, {"content", "1"}}});
    EXPECT_EQ(
        push(snippets, {QJsonObject{{"op", "add"}, {"id", second}, {"name", "a"}, {"content", "2"}}}).status, 200);
}

TEST_F(SyncTest, AppliesNothingOfABatchWithABadEvent)
{
    const QString path = "/v1/dictionary/events";
    const QJsonObject good{{"op", "add"}, {"id", first}, {"text", "Vocto"}};
    const std::vector<std::pair<const char*, QJsonValue>> bad{
        {"unknown operation", QJsonObject{{"op", "ADD"}, {"id", second}, {"text", "x"}}},
        {"no UUID", QJsonObject{{"op", "add"}, {"id", "entry-2"}, {"text", "x"}}},
        {"no text", QJsonObject{{"op", "add"}, {"id", second}}},
        {"text of another type", QJsonObject{{"op", "edit"}, {"id", first}, {"text", 5}}},
        {"no object", QJsonValue("add")},
    };
    for (const auto& [name, event] : bad) {
        SCOPED_TRACE(name);
        EXPECT_EQ(push(path, {good, event}).status, 400);
    }
    EXPECT_EQ(sendJson("POST", path, QJsonObject{{"event", QJsonArray{good}}}, token).status, 400);
    // A snippet needs its content too.
    EXPECT_EQ(push("/v1/snippets/events", {QJsonObject{{"op", "add"}, {"id", first}, {"name", "sig"}}}).status, 400);
    EXPECT_EQ(pull(path).value("last_event_id"), 0);
}

TEST_F(SyncTest, AValueTooLongForAPullIsRefused)
{
    // A 200 MiB text was once kept, and every later pull of its log was larger than clients take.
    struct Case {
        QString path;
        QJsonObject event;
        int status;
    };
    const std::vector<Case> cases = {
        {"/v1/dictionary/events", {{"op", "add"}, {"id", first}, {"text", QString(1001, 'a')}}, 413},
        {"/v1/dictionary/events", {{"op", "add"}, {"id", first}, {"text", "a"}, {"replacement", QString(1001, 'b')}},
            413},
        {"/v1/snippets/events", {{"op", "add"}, {"id", first}, {"name", "sig"}, {"content", QString(100'001, 'c')}},
            413},
        {"/v1/snippets/events", {{"op", "add"}, {"id", second}, {"name", "sig"}, {"content", QString(100'000, 'c')}},
            200},
        {"/v1/dictionary/events", {{"op", "add"}, {"id", second}, {"text", QString(1000, 'a')}}, 200},
    };
    for (const auto& [path, event, status] : cases) {
        const auto answer = push(path, {event});
        EXPECT_EQ(answer.status, status) << answer.body.left(200).toStdString();
        if (status == 413)
            EXPECT_EQ(answer.errorCode(), "value_too_long");
    }
    EXPECT_EQ(pull("/v1/dictionary/events").value("events").toArray().size(), 1);
}

} // namespace

} // namespace vocto::local
