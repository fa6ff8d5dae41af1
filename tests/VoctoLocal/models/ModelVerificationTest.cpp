#include "VoctoLocal/models/ModelVerification.h"
#include "ModelDownloadFixture.h"
#include "support/Models.h"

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
    const auto model = tinyLanguageModelHead();
    const std::vector<Case> cases = {
        {model + QByteArray(900'000 - model.size(), 'x'), 1'000'000, ""},
        {model + QByteArray(899'999 - model.size(), 'x'), 1'000'000,
            "File size 899999 bytes is much smaller than expected 1000000 (likely a download error or redirect)"},
        {model + QByteArray(5'000'000 - model.size(), 'x'), 1'000'000, ""},
        {model, 0,
            "model.gguf cannot be used as a language model: a tensor lies beyond the end of the file (likely a cut-off "
            "download)"},
        {"GGUF" + QByteArray(96, 'x'), 100, "model.gguf cannot be used as a language model: GGUF version 2021161080"},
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
        {SpellFile::wordList, " \t3\t \nа\nб\nв\n", true},
        // Hunspell loads nothing for a count below one, and sizes its table by the count before reading a word.
        {SpellFile::wordList, "-5\n", false},
        {SpellFile::wordList, "0\n", false},
        {SpellFile::wordList, "1", true},
        {SpellFile::wordList, "2147483000\nа\n", false},
        {SpellFile::wordList, "12 words\n", false},
        {SpellFile::wordList, "\n12\n", false},
        {SpellFile::wordList, "12\r\n", false},
        {SpellFile::wordList, "99999999999999999999\n", false},
        {SpellFile::affix, "SET UTF-8\nTRY а\n", true},
        {SpellFile::affix, "set UTF-8\n", false},
        {SpellFile::affix, "# affixes\nSET UTF-8\n", false},
        {SpellFile::affix, "\xEF\xBB\xBFSET UTF-8\n", false},
        {SpellFile::affix, "SET " + QByteArray(251, 'x') + "\xD0\x90\xD0\x91", true},
        {SpellFile::affix, "SET UTF-8\nSFX A Y 2\nSFX A 0 а .\nSFX A 0 б .\nREP 1\nREP а б\n", true},
        {SpellFile::affix, "SET UTF-8\nSFX A Y 2000000000\nSFX A 0 а .\n", false},
        {SpellFile::affix, "SET UTF-8\nPFX B N -1\n", false},
        {SpellFile::affix, "SET UTF-8\nREP 99999999\nREP а б\n", false},
        {SpellFile::affix, "SET UTF-8\nAF 4000000000\n", false},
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
    const auto table = ModelDownloadTest::speechModelTensorTable;
    const auto hugeTensor = whole.left(table) + integers({4, 1, 0, largest, largest, largest, largest}) + "t";
    // The engine divides by the heads, sizes its buffers by the layers and aborts on a weight type it cannot map.
    const auto withField = [&](int field, qint32 value) {
        return QByteArray(whole).replace(4 + field * 4, 4, integers({value}));
    };
    const std::vector<std::pair<QByteArray, QString>> cases = {
        {whole, ""},
        {whole.chopped(1), "model.bin is incomplete or damaged"},
        {hugeFilters, "model.bin is incomplete or damaged"},
        {hugeTensor, "model.bin is incomplete or damaged"},
        {withField(3, 0), "cannot be used as a speech model: 0 attention heads for an audio width of 4"},
        {withField(7, 3), "3 attention heads for a text width of 4"},
        {withField(4, 1'000'000), "1000000 audio layers, 1 in the file"},
        {withField(8, 2), "2 text layers, 1 in the file"},
        {withField(10, 77), "unknown weight type 77"},
        {withField(10, -1), "unknown weight type -1"},
        {withField(9, 2), "mel filters of 1 by 201 for 2 mel bands"},
        {withField(0, 1'000'000), "the tensor decoder.token_embedding.weight does not match the header"},
        {withField(1, 1500), "the tensor encoder.positional_embedding does not match the header"},
        {withField(2, 8), "the tensor encoder.conv1.weight does not match the header"},
    };
    for (const auto& [contents, message] : cases) {
        write(outside("model.bin"), contents);
        const auto failure = failureOf([&] { verifySpeechModelFile(outside("model.bin"), "model.bin"); });
        if (message.isEmpty())
            EXPECT_EQ(failure, "");
        else
            EXPECT_THAT(failure, HasText(message)) << contents.size();
    }

    QDir().mkpath(outside("folder"));
    EXPECT_EQ(failureOf([&] { verifySpeechModelFolder(outside("folder")); }),
        "Model verification failed: Missing the model file in folder");
}

} // namespace vocto
