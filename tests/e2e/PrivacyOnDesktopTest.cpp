#include "ProgramRig.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace vocto::e2e {
namespace {

/// What Vocto leaves where others may read it: its log without a debug switch, and its own folders.
class PrivacyOnDesktop : public ProgramRig {};

/// The files below the folder that hold the text.
QStringList filesHolding(const QString& folder, const QString& text)
{
    QStringList holding;
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text.toUtf8()))
            holding << file.fileName();
    }
    return holding;
}

TEST_F(PrivacyOnDesktop, NeitherTheTokenNorTheDictatedTextLeavesTheKeyringOrTheHistory)
{
    startVocto();
    const auto token = signIn();
    ASSERT_FALSE(token.isEmpty());
    dictateIntoTerminal();
    ASSERT_TRUE(eventually([&] { return storedHistory().size() == 1; }));
    const auto dictated = storedHistory().front();
    // A failure's report may carry what the request held.
    killService();
    QByteArray printed;
    {
        const Terminal terminal;
        ASSERT_TRUE(eventually([&] { return terminal.isReady(); }));
        EXPECT_TRUE(dictate("alt+space", HotkeyMode::hold, terminal));
        EXPECT_TRUE(eventually(
            [&] {
                printed += vocto.readAll();
                return printed.contains("Transcription processing failed");
            },
            std::chrono::minutes(3)))
            << printed.toStdString();
    }
    stopVocto();

    // Everything Vocto wrote to standard error, where the session's log lands, from start to exit.
    const auto log = QString::fromUtf8(printed + vocto.readAll());
    EXPECT_THAT(log, testing::Not(HasText(token)));
    EXPECT_THAT(log, testing::Not(HasText(dictated))) << log.toStdString();
    for (const auto& word : dictated.split(QRegularExpression("\\W+"), Qt::SkipEmptyParts)) {
        // Short words such as "an" or "man" turn up in any log.
        if (word.size() >= 6)
            EXPECT_THAT(log.toLower(), testing::Not(HasText(word.toLower()))) << log.toStdString();
    }
    for (const auto* folder : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        EXPECT_THAT(filesHolding(qEnvironmentVariable(folder), token), testing::IsEmpty()) << folder;
}

} // namespace
} // namespace vocto::e2e
