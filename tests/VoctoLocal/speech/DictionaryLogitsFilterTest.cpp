#include "VoctoLocal/speech/DictionaryLogitsFilter.h"
#include "support/Testing.h"

namespace vocto {
namespace {

/// Words made of tokens: "a" is 1, " a" 101; a made-up word spells its ids, "11.12.13".
std::vector<int> tokenize(const QString& text)
{
    std::vector<int> tokens;
    const auto spaced = text.startsWith(' ');
    for (const auto& piece : text.trimmed().split('.', Qt::SkipEmptyParts))
        tokens.push_back(piece.toInt() + (spaced && tokens.empty() ? 100 : 0));
    return tokens;
}

class DictionaryLogitsFilterTest : public testing::Test {
protected:
    std::vector<float> boosted(std::vector<int> decoded, std::size_t size = 500) const
    {
        std::vector<float> logits(size, 0.0F);
        m_filter.applyBoosts(logits, decoded);
        return logits;
    }

    DictionaryLogitsFilter m_filter{tokenize};
};

TEST_F(DictionaryLogitsFilterTest, RaisesWordStartsAlwaysAndContinuationsAfterTheirBeginning)
{
    m_filter.updateVocabulary({"11.12.13", "12.40"});
    const auto atStart = boosted({});
    EXPECT_EQ(atStart[11], 5.0F);
    EXPECT_EQ(atStart[111], 5.0F); // the word after a space
    EXPECT_EQ(atStart[13], 0.0F);

    const auto afterBeginning = boosted({7, 11, 12});
    EXPECT_EQ(afterBeginning[13], 4.0F);
    EXPECT_EQ(afterBeginning[11], 5.0F);
    // 12 begins the second word and continues the first after 11: both count.
    EXPECT_EQ(boosted({11})[12], 9.0F);
    EXPECT_EQ(boosted({3, 4})[13], 0.0F);
}

TEST_F(DictionaryLogitsFilterTest, BoundsWordsTokensAndIds)
{
    const LogCapture log;
    QStringList words;
    for (int word = 0; word < 150; ++word)
        words.append(QString::number(word + 1));
    words.append("401.402.403.404.405.406.407.408.409.410.411.412.413.414.415");
    m_filter.updateVocabulary(words);
    EXPECT_THAT(log.text(), HasText("dict filter rebuilt: words=151"));

    const auto atStart = boosted({});
    EXPECT_EQ(atStart[51], 0.0F); // among the oldest 51, which are dropped
    EXPECT_EQ(atStart[52], 5.0F);
    const auto late = boosted({401, 402, 403, 404, 405, 406, 407, 408, 409});
    EXPECT_EQ(late[410], 4.0F);
    EXPECT_EQ(boosted({401, 402, 403, 404, 405, 406, 407, 408, 409, 410})[411], 0.0F);
    EXPECT_NO_THROW(boosted({}, 10)); // ids beyond the logits are skipped
}

TEST_F(DictionaryLogitsFilterTest, RebuildsOnlyWhenTheWordsChange)
{
    const LogCapture log;
    m_filter.updateVocabulary({});
    EXPECT_THAT(log.text(), HasText("dict filter rebuilt: words=0 prefixes=0"));
    EXPECT_EQ(boosted({1}), std::vector<float>(500, 0.0F));
    m_filter.updateVocabulary({});
    m_filter.updateVocabulary({"1", "2"});
    m_filter.updateVocabulary({"1", "2"});
    m_filter.updateVocabulary({"2", "1"});
    EXPECT_EQ(m_filter.rebuildCount(), 3);
}

} // namespace
} // namespace vocto
