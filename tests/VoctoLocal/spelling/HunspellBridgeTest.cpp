#include "HunspellBridge/HunspellBridge.h"
#include "support/Testing.h"

#include <QFile>

#include <memory>

namespace vocto {
namespace {

using Handle = std::unique_ptr<VoctoHunspell, decltype(&vocto_hunspell_destroy)>;

/// A dictionary of a few words near "helo", written for each test.
class HunspellBridge : public testing::Test {
protected:
    void SetUp() override
    {
        write("words.aff", "SET UTF-8\nTRY elhopmdrw\n");
        write("words.dic", "6\nhello\nhelp\nheld\nhell\nhelm\nhero\n");
    }

    Handle open() const
    {
        return {vocto_hunspell_create(path("words.aff").data(), path("words.dic").data()), vocto_hunspell_destroy};
    }

    QByteArray path(const QString& name) const { return m_folder.filePath(name).toUtf8(); }

    std::vector<std::string> suggestions(VoctoHunspell* handle, const char* word, int32_t maximum) const
    {
        char** list = nullptr;
        const int32_t count = vocto_hunspell_suggest(handle, word, &list, maximum);
        std::vector<std::string> result(list, list + count);
        vocto_hunspell_free_list(list, count);
        return result;
    }

private:
    void write(const QString& name, const QByteArray& content) const
    {
        QFile file(m_folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QTemporaryDir m_folder;
};

TEST_F(HunspellBridge, AnswersNullArgumentsWithoutFollowingThem)
{
    EXPECT_EQ(vocto_hunspell_create(nullptr, path("words.dic").data()), nullptr);
    EXPECT_EQ(vocto_hunspell_create(path("words.aff").data(), nullptr), nullptr);
    vocto_hunspell_destroy(nullptr);
    vocto_hunspell_free_list(nullptr, 3);
    EXPECT_EQ(vocto_hunspell_spell(nullptr, "hello"), 0);
    EXPECT_EQ(vocto_hunspell_add(nullptr, "hello"), 0);
    EXPECT_EQ(vocto_hunspell_remove(nullptr, "hello"), 0);
    char** list = nullptr;
    EXPECT_EQ(vocto_hunspell_suggest(nullptr, "helo", &list, 3), 0);
    EXPECT_EQ(list, nullptr);

    const Handle handle = open();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(vocto_hunspell_spell(handle.get(), nullptr), 0);
    EXPECT_EQ(vocto_hunspell_suggest(handle.get(), "helo", nullptr, 3), 0);
    char* earlier[1] = {nullptr};
    list = earlier;
    EXPECT_EQ(vocto_hunspell_suggest(handle.get(), nullptr, &list, 3), 0);
    EXPECT_EQ(list, nullptr);
}

TEST_F(HunspellBridge, ChecksWordsAndSuggestsTheBestFirst)
{
    const Handle handle = open();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(vocto_hunspell_spell(handle.get(), "hello"), 1);
    EXPECT_EQ(vocto_hunspell_spell(handle.get(), "helo"), 0);

    const auto all = suggestions(handle.get(), "helo", 0);
    ASSERT_GE(all.size(), 5U);
    EXPECT_EQ(suggestions(handle.get(), "helo", 3), std::vector(all.begin(), all.begin() + 3));
    EXPECT_EQ(suggestions(handle.get(), "helo", -1), all);

    char** list = nullptr;
    EXPECT_EQ(vocto_hunspell_suggest(handle.get(), "zzzzzzzzzzzz", &list, 3), 0);
    EXPECT_EQ(list, nullptr);
}

TEST_F(HunspellBridge, AddedWordsLastOnlyOnTheirHandle)
{
    const Handle first = open();
    const Handle second = open();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(vocto_hunspell_add(first.get(), "Voctoword"), 1);
    EXPECT_EQ(vocto_hunspell_spell(first.get(), "Voctoword"), 1);
    EXPECT_EQ(vocto_hunspell_spell(second.get(), "Voctoword"), 0);
    EXPECT_EQ(vocto_hunspell_remove(first.get(), "Voctoword"), 1);
    EXPECT_EQ(vocto_hunspell_spell(first.get(), "Voctoword"), 0);
}

} // namespace
} // namespace vocto
