#include "support/TestData.h"
#include "support/Testing.h"

#include <QSignalSpy>
#include <QTimeZone>

namespace vocto {
namespace {

const QDateTime start(QDate(2026, 12, 1), QTime(9, 0), QTimeZone::utc());

DictionaryEntry entry(const QString& text, std::optional<QString> replacement, int minute)
{
    return {.text = text, .replacement = std::move(replacement), .createdAt = start.addSecs(60 * minute)};
}

Snippet snippet(const QString& name, bool localOnly, int minute)
{
    return {
        .name = name, .content = name + " content", .localOnly = localOnly, .createdAt = start.addSecs(60 * minute)};
}

QStringList textsOf(const std::vector<DictionaryEntry>& entries)
{
    QStringList texts;
    for (const auto& each : entries)
        texts.append(each.text);
    return texts;
}

class Stores : public testing::Test {
protected:
    TestData data;
};

TEST_F(Stores, TheDictionaryListsHintsAndRulesInTheirOrders)
{
    data.dictionary.insert(entry("late hint", std::nullopt, 3));
    data.dictionary.insert(entry("rule", "Rule", 2));
    data.dictionary.insert(entry("", std::nullopt, 1));
    data.dictionary.insert(entry("empty rule", "", 0));

    EXPECT_EQ(data.dictionary.vocabulary(), (QStringList{"", "late hint"}));
    EXPECT_EQ(textsOf(data.dictionary.replacementRules()), (QStringList{"empty rule", "rule"}));
    EXPECT_EQ(textsOf(data.dictionary.allSnapshots()), (QStringList{"late hint", "rule", "", "empty rule"}));
    EXPECT_EQ(data.dictionary.findByText("rule")->replacement, "Rule");
    EXPECT_EQ(data.dictionary.findByText("Rule"), std::nullopt);
}

TEST_F(Stores, TheDictionaryChangesEntriesByIdentifier)
{
    const auto rule = entry("teh", "the", 0);
    data.dictionary.insert(rule);
    data.dictionary.insertIfNotExists({.id = rule.id, .text = "other"});
    data.dictionary.updateText(rule.id, "hte");
    data.dictionary.updateReplacement(rule.id, std::nullopt);
    EXPECT_EQ(
        data.dictionary.allSnapshots(), (std::vector<DictionaryEntry>{{rule.id, "hte", std::nullopt, rule.createdAt}}));
    EXPECT_EQ(data.dictionary.vocabulary(), QStringList{"hte"});

    data.dictionary.remove(data.dictionary.allSnapshots().front());
    EXPECT_TRUE(data.dictionary.allSnapshots().empty());
}

TEST_F(Stores, AnnounceOnlyTheWritesThatChangedSomething)
{
    QSignalSpy dictionaryChanges(&data.dictionary, &DictionaryStore::changed);
    QSignalSpy snippetChanges(&data.snippets, &SnippetStore::changed);
    const auto unknown = QUuid::createUuid();
    data.dictionary.updateText(unknown, "x");
    data.dictionary.updateReplacement(unknown, "y");
    data.dictionary.deleteByID(unknown);
    data.dictionary.deleteAll();
    data.snippets.update(unknown, "a", "b");
    data.snippets.deleteByID(unknown);
    EXPECT_EQ(dictionaryChanges.count(), 0);
    EXPECT_EQ(snippetChanges.count(), 0);

    data.dictionary.transaction([&] {
        data.dictionary.insert(entry("one", std::nullopt, 0));
        data.dictionary.insert(entry("two", std::nullopt, 1));
    });
    EXPECT_EQ(dictionaryChanges.count(), 1);
    data.dictionary.deleteAll();
    EXPECT_EQ(dictionaryChanges.count(), 2);
    EXPECT_EQ(snippetChanges.count(), 0);
}

TEST_F(Stores, AFailedTransactionKeepsNothingAndAnnouncesNothing)
{
    QSignalSpy changes(&data.dictionary, &DictionaryStore::changed);
    data.dictionary.insert(entry("kept", std::nullopt, 0));
    EXPECT_THROW(data.dictionary.transaction([&] {
        data.dictionary.insert(entry("dropped", std::nullopt, 1));
        throw Error("no");
    }),
        Error);
    EXPECT_EQ(data.dictionary.vocabulary(), QStringList{"kept"});
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(Stores, SyncNeverChangesALocalOnlySnippet)
{
    const auto local = snippet("sig", true, 0);
    const auto shared = snippet("addr", false, 1);
    data.snippets.insertIfNotExists(local);
    data.snippets.insertIfNotExists(shared);
    data.snippets.insertIfNotExists({.id = local.id, .name = "again"});

    data.snippets.update(local.id, "changed", "changed");
    data.snippets.update(shared.id, "address", "Main Street 1");
    data.snippets.deleteByID(local.id);
    const auto all = data.snippets.allSnapshots();
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[1], local);
    EXPECT_EQ(all[0].name, "address");
    EXPECT_EQ(all[0].content, "Main Street 1");

    data.snippets.deleteByID(shared.id);
    EXPECT_EQ(data.snippets.allSnapshots(), std::vector{local});
}

TEST_F(Stores, TheUsersOwnEditsReachLocalOnlySnippets)
{
    auto local = snippet("sig", true, 0);
    data.snippets.insert(local);
    local.content = "Best wishes";
    local.localOnly = false;
    data.snippets.save(local);
    EXPECT_EQ(data.snippets.allSnapshots(), std::vector{local});
    data.snippets.remove(local);
    EXPECT_TRUE(data.snippets.allSnapshots().empty());
}

TEST_F(Stores, SnippetNamesAreTheNonEmptySharedOnesOldestFirst)
{
    data.snippets.insert(snippet("newest", false, 2));
    data.snippets.insert(snippet("", false, 1));
    data.snippets.insert(snippet("oldest", false, 0));
    data.snippets.insert(snippet("private", true, 1));
    data.snippets.insert(snippet("oldest", false, 3));
    EXPECT_EQ(data.snippets.snippetNames(), (QStringList{"oldest", "newest", "oldest"}));
    EXPECT_EQ(data.snippets.allSnapshots().size(), 5);
    data.snippets.deleteAll();
    EXPECT_TRUE(data.snippets.snippetNames().empty());
}

TEST_F(Stores, HistoryKeepsEveryFieldAndListsTheNewestFirst)
{
    const Transcription older{.rawText = "raw", .formattedText = "Raw.", .createdAt = start};
    const Transcription newer{.rawText = QString::fromUtf8("привіт"),
        .formattedText = QString::fromUtf8("Привіт."),
        .translatedText = "Hello.",
        .sourceLanguage = Language::english,
        .wasTranslated = true,
        .createdAt = start.addMSecs(1),
        .recordingDuration = 2.5};
    EXPECT_TRUE(await(data.history.fetchAll()).empty());
    await(data.history.insert(older));
    await(data.history.insert(newer));
    EXPECT_EQ(await(data.history.fetchAll()), (std::vector{newer, older}));
    EXPECT_EQ(await(data.history.fetchAll()).back().translatedText, std::nullopt);
}

TEST_F(Stores, HistoryDeletesOnlyWhatIsStrictlyOlder)
{
    QSignalSpy changes(&data.history, &TranscriptionStore::changed);
    std::vector<Transcription> inserted;
    QObject::connect(&data.history, &TranscriptionStore::inserted,
        [&](const Transcription& transcription) { inserted.push_back(transcription); });
    const Transcription atLimit{.rawText = "at", .createdAt = start};
    await(data.history.insert({.rawText = "before", .createdAt = start.addMSecs(-1)}));
    await(data.history.insert(atLimit));
    ASSERT_EQ(inserted.size(), 2U);
    EXPECT_EQ(inserted[1], atLimit); // as a later read gives it
    await(data.history.deleteOlderThan(start));
    EXPECT_EQ(await(data.history.fetchAll()), std::vector{atLimit});
    await(data.history.deleteOlderThan(start));
    EXPECT_EQ(changes.count(), 1);
    await(data.history.deleteAll());
    await(data.history.deleteAll());
    EXPECT_TRUE(await(data.history.fetchAll()).empty());
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(inserted.size(), 2U);
}

TEST_F(Stores, TheMainContextSeesWhatTheHistorySaved)
{
    await(data.history.insert({.rawText = "saved elsewhere"}));
    const auto texts = data.container.mainContext().select(
        [](const Statement& row) { return row.text(0); }, "SELECT ZRAWTEXT FROM ZTRANSCRIPTION");
    EXPECT_EQ(texts, std::vector<QString>{"saved elsewhere"});
}

TEST_F(Stores, ARowThatAnotherProgramDamagedReadsWithoutCrashing)
{
    data.container.mainContext().execute("INSERT INTO ZDICTIONARYENTRY (ZID, ZTEXT, ZREPLACEMENT, ZCREATEDAT) "
                                         "VALUES ('not an id', CAST(X'6361FFC3' AS TEXT), 5, 'yesterday')");
    const auto entries = data.dictionary.allSnapshots();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_TRUE(entries[0].id.isNull());
    EXPECT_TRUE(entries[0].text.startsWith("ca"));
    EXPECT_EQ(entries[0].replacement, "5");
}

TEST_F(Stores, RecordsAreDistinctFromTheStart)
{
    const DictionaryEntry first{.text = "same"};
    const DictionaryEntry second{.text = "same"};
    EXPECT_NE(first.id, second.id);
    EXPECT_EQ(first.replacement, std::nullopt);
    EXPECT_LE(QDateTime::currentDateTimeUtc().msecsTo(first.createdAt), 0);
    EXPECT_EQ(Transcription{}.recordingDuration, std::nullopt);
}

} // namespace
} // namespace vocto
