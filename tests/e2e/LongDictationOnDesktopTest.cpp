#include "ProgramRig.h"

#include "support/Testing.h"

#include <QDir>
#include <QRegularExpression>

namespace vocto::e2e {
namespace {

const QString speechFolder = "/usr/share/pocketsphinx/test/data/librivox";

/// A dictation of five minutes through the local service, which recognises it slower than real time.
class LongDictationOnDesktop : public ProgramRig {
protected:
    // Recognition at 1.3 times the length of the speech answers 90 s after the speaker stops: later than a streamed
    // answer of a short recording may take.
    LongDictationOnDesktop() { serviceOptions = {"--slowdown", "1.3"}; }

    /// The five clips of human speech one after the other, again and again, for `seconds`.
    QString longSpeech(int seconds)
    {
        const auto clips = QDir(speechFolder).entryList({"*.wav"}, QDir::Files, QDir::Name);
        QStringList arguments{"-y", "-loglevel", "error"};
        QString inputs;
        for (int index = 0; index < clips.size(); ++index) {
            arguments << "-i" << QDir(speechFolder).filePath(clips[index]);
            inputs += QString("[%1:a]").arg(index);
        }
        const auto once = m_folder.filePath("once.wav");
        arguments << "-filter_complex" << inputs + QString("concat=n=%1:v=0:a=1").arg(clips.size()) << once;
        run("ffmpeg", arguments);
        const auto looped = m_folder.filePath("long.wav");
        run("ffmpeg",
            {"-y", "-loglevel", "error", "-stream_loop", "-1", "-i", once, "-t", QString::number(seconds), looped});
        return looped;
    }

private:
    QTemporaryDir m_folder;
};

TEST_F(LongDictationOnDesktop, FiveMinutesArriveAlsoWhenRecognitionIsSlowerThanRealTime)
{
    const auto speech = longSpeech(300);
    settings->setHotkeyMode(HotkeyMode::toggle);
    startVocto();
    signIn();
    const Terminal terminal;
    ASSERT_TRUE(eventually([&] { return terminal.isReady(); }));

    EXPECT_TRUE(dictate("alt+space", HotkeyMode::toggle, terminal, speech)) << "the focus left the terminal";
    // The service answers at least 90 s after the recording ends.
    ASSERT_TRUE(eventually([&] { return storedHistory().size() == 1; }, std::chrono::minutes(12)))
        << vocto.readAll().toStdString();
    // About 690 words were said: the clips' 57 words, twelve times over.
    const auto wordsIn = [](const QString& text) {
        return text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts).size();
    };
    EXPECT_GE(wordsIn(storedHistory().front()), 500) << storedHistory().front().toStdString();
    // The terminal takes a long paste in pieces.
    EXPECT_TRUE(eventually([&] { return wordsIn(terminal.text()) >= 500; })) << terminal.text().toStdString();
    const auto printed = QString::fromUtf8(vocto.readAll());
    EXPECT_THAT(printed, testing::Not(HasText("falling back"))) << printed.toStdString();
}

} // namespace
} // namespace vocto::e2e
