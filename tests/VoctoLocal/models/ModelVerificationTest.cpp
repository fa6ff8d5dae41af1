#include "VoctoLocal/models/ModelVerification.h"
#include "ModelDownloadFixture.h"

namespace vocto {

using ModelVerificationTest = ModelStoreTest;
using namespace ModelVerification;

TEST_F(ModelVerificationTest, AGGUFFileNeedsNineTenthsOfItsSizeAndItsMagic)
{
    struct Case {
        QByteArray contents;
        qint64 expected;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"GGUF" + QByteArray(899'996, 'x'), 1'000'000, ""},
        {"GGUF" + QByteArray(899'995, 'x'), 1'000'000,
            "File size 899999 bytes is much smaller than expected 1000000 (likely a download error or redirect)"},
        {"GGUF" + QByteArray(4'999'996, 'x'), 1'000'000, ""},
        {"", 0, "Invalid GGUF magic bytes:  (expected 'GGUF')"},
        {"GGML" + QByteArray(96, 'x'), 100, "Invalid GGUF magic bytes: 47474d4c (expected 'GGUF')"},
        {"GG", 2, "Invalid GGUF magic bytes: 4747 (expected 'GGUF')"},
    };
    for (const auto& each : cases) {
        const auto path = outside("model.gguf");
        write(path, each.contents);
        const auto failure = failureOf([&] { verifyGGUFFile(path, "model.gguf", each.expected); });
        if (*each.message == '\0')
            EXPECT_EQ(failure, "") << each.contents.size();
        else
            EXPECT_EQ(failure, QString("Model verification failed: ") + each.message);
    }
    EXPECT_THAT(failureOf([&] { verifyGGUFFile(outside("missing.gguf"), "missing.gguf", 0); }),
        HasText("Could not read missing.gguf"));
}

TEST_F(ModelVerificationTest, ASpellDictionaryFileMustBeginLikeOne)
{
    struct Case {
        SpellFile kind;
        QByteArray contents;
        bool passes;
    };
    const std::vector<Case> cases = {
        {SpellFile::wordList, " \t331660\t \nа\n", true},
        {SpellFile::wordList, "-5\n", true},
        {SpellFile::wordList, "331660", true},
        {SpellFile::wordList, "12 words\n", false},
        {SpellFile::wordList, "\n12\n", false},
        {SpellFile::wordList, "12\r\n", false},
        {SpellFile::wordList, "99999999999999999999\n", false},
        {SpellFile::affix, "SET UTF-8\nTRY а\n", true},
        {SpellFile::affix, "set UTF-8\n", false},
        {SpellFile::affix, "# affixes\nSET UTF-8\n", false},
        {SpellFile::affix, "\xEF\xBB\xBFSET UTF-8\n", false},
        {SpellFile::affix, "SET " + QByteArray(251, 'x') + "\xD0\x90\xD0\x91", true},
    };
    for (const auto& each : cases) {
        write(outside("file"), each.contents);
        EXPECT_EQ(
            failureOf([&] { verifySpellDictionaryFile(outside("file"), "file", each.kind); }).isEmpty(), each.passes)
            << each.contents.toStdString();
    }
    write(outside("file"), "x" + QByteArray(100, 'y'));
    EXPECT_EQ(failureOf([&] { verifySpellDictionaryFile(outside("file"), "uk.aff", SpellFile::affix); }),
        "Model verification failed: uk.aff does not look like a Hunspell .aff file (first line: x" + QString(59, 'y')
            + ")");
}

TEST_F(ModelVerificationTest, ASpeechModelMustBeWhole)
{
    const auto integers = [](std::initializer_list<qint32> values) {
        QByteArray bytes;
        for (const auto value : values) {
            const auto little = qToLittleEndian(value);
            bytes.append(reinterpret_cast<const char*>(&little), sizeof little);
        }
        return bytes;
    };
    const auto whole = ModelDownloadTest::speechModelBytes();
    constexpr qint32 largest = std::numeric_limits<qint32>::max();
    // Sizes whose product does not fit in 64 bits: the mel filters' table, and a tensor of four dimensions.
    const auto hugeFilters = QByteArray(whole).replace(48, 8, integers({largest, largest}));
    const auto hugeTensor = whole.left(69) + integers({4, 1, 0, largest, largest, largest, largest}) + "t";
    const std::vector<std::pair<QByteArray, bool>> cases = {
        {whole, true},
        {whole.chopped(1), false},
        {hugeFilters, false},
        {hugeTensor, false},
    };
    for (const auto& [contents, passes] : cases) {
        write(outside("model.bin"), contents);
        const auto failure = failureOf([&] { verifySpeechModelFile(outside("model.bin"), "model.bin"); });
        if (passes)
            EXPECT_EQ(failure, "");
        else
            EXPECT_THAT(failure, HasText("model.bin is incomplete or damaged")) << contents.size();
    }

    QDir().mkpath(outside("folder"));
    EXPECT_EQ(failureOf([&] { verifySpeechModelFolder(outside("folder")); }),
        "Model verification failed: Missing the model file in folder");
}

} // namespace vocto
