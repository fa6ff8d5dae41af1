#include "ProgramRig.h"

#include "VoctoLocal/models/ModelFolders.h"
#include "support/Models.h"
#include "support/ScriptedHub.h"

#include <QDirIterator>
#include <QFileInfo>

#include <random>

namespace vocto::e2e {
namespace {

/// Vocto killed in the middle of its work, as a crash or a power cut would end it, and started again.
class KillOnDesktop : public ProgramRig {
protected:
    /// Where Vocto keeps its choice of model.
    Preferences choices{Preferences::standardPath()};
};

/// When the kill comes: at once when the dictation's text arrives, or once its history entry is being written.
enum class Moment { textArrived, historyWritten };

TEST_F(KillOnDesktop, KilledAsADictationIsSavedTheStoreStaysSoundAndHoldsItAtMostOnce)
{
    constexpr unsigned seed = 4211;
    std::mt19937 random(seed);
    startVocto();
    signIn();
    qsizetype arrived = 0;
    qsizetype kept = 0;
    for (int round = 0; round < 3; ++round) {
        const auto moment = std::bernoulli_distribution()(random) ? Moment::historyWritten : Moment::textArrived;
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", round " << round << ", killed once the "
                                        << (moment == Moment::textArrived ? "text arrived" : "history was written"));
        {
            const Terminal terminal;
            ASSERT_TRUE(eventually([&] { return terminal.isReady(); }));
            EXPECT_TRUE(dictate("alt+space", HotkeyMode::hold, terminal));
            ASSERT_TRUE(eventually([&] { return !terminal.text().isEmpty(); }, std::chrono::minutes(3)))
                << vocto.readAll().toStdString();
            if (moment == Moment::historyWritten)
                EXPECT_TRUE(eventually([&] { return storedHistory().size() > kept; }));
            killVocto();
            ++arrived;
        }
        startVocto();
        EXPECT_EQ(storeIntegrity(), QStringList{"ok"});
        const auto history = storedHistory().size();
        EXPECT_LE(history, arrived) << "a dictation was saved twice";
        EXPECT_GE(history, kept) << "a dictation saved before was lost";
        kept = history;
    }
    dictateIntoTerminal();
    EXPECT_FALSE(microphoneInUse());
    EXPECT_TRUE(eventually([&] { return storedHistory().size() == kept + 1; }));
}

/// The files in the speech models' folder that are not partial downloads, with their sizes.
QMap<QString, qint64> speechModelFiles()
{
    QMap<QString, qint64> found;
    QDirIterator files(ModelFolders::at().whisper, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo file(files.next());
        if (!file.fileName().endsWith(".download"))
            found.insert(file.filePath(), file.size());
    }
    return found;
}

qint64 partialDownloadSize()
{
    QDirIterator files(ModelFolders::at().whisper, {"*.download"}, QDir::Files, QDirIterator::Subdirectories);
    return files.hasNext() ? QFileInfo(files.next()).size() : -1;
}

/// When the kill comes: with part of the model on the disk and the hub silent, or once all of it has arrived and
/// is being checked.
enum class DownloadMoment { midway, allArrived };

class KillWhileDownloadingOnDesktop : public KillOnDesktop, public testing::WithParamInterface<DownloadMoment> {};

TEST_P(KillWhileDownloadingOnDesktop, NoPartIsTakenForAModelAndTheDownloadStartsAgain)
{
    constexpr unsigned seed = 90210;
    std::mt19937 random(seed);
    const auto model = requireModel(speechModel);
    const auto size = QFileInfo(model).size();
    const auto cut = std::uniform_int_distribution<qint64>(size / 20, size - size / 20)(random);
    const bool midway = GetParam() == DownloadMoment::midway;
    SCOPED_TRACE(
        testing::Message() << "seed " << seed << (midway ? ", killed after bytes: " + std::to_string(cut) : ""));
    ScriptedHub hub;
    const QString file = "/ggerganov/whisper.cpp/resolve/main/ggml-base.bin";
    const auto whole = ScriptedHub::File::fromDisk(model);
    hub.serve(file, midway ? whole.stallAfter(cut) : whole);
    QProcessEnvironment changes;
    changes.insert("VOCTO_MODEL_HUB", hub.origin().toString());
    const auto startDownload = [&] {
        const auto asked = hub.requestCount(file);
        openPage(sidebarPages.at(6));
        // The Whisper Base row's Download button.
        return repeatUntil([] { clickFromTopRight(92, 153); }, [&] { return hub.requestCount(file) > asked; });
    };

    startVocto(changes);
    signIn();
    ASSERT_TRUE(startDownload()) << "Vocto never asked the hub for the model";
    // All of it there may already be checked and moved into place when the kill would come.
    ASSERT_TRUE(
        eventually([&] { return partialDownloadSize() == (midway ? cut : size) || !speechModelFiles().isEmpty(); },
            std::chrono::minutes(3)))
        << partialDownloadSize();
    killVocto();

    hub.serve(file, whole);
    startVocto(changes);
    // Only a whole model is taken; without one, its row offers the download again.
    for (const auto& [path, bytes] : speechModelFiles().asKeyValueRange())
        EXPECT_EQ(bytes, size) << path.toStdString();
    if (speechModelFiles().isEmpty())
        ASSERT_TRUE(startDownload()) << "the model's row offers no download";
    ASSERT_TRUE(eventually([&] { return !speechModelFiles().isEmpty(); }, std::chrono::minutes(3)));
    EXPECT_EQ(speechModelFiles().first(), size);
    EXPECT_TRUE(eventually([] { return partialDownloadSize() == -1; })) << "a partial download was left behind";
    // Its Activate button takes the model.
    EXPECT_TRUE(repeatUntil([] { clickFromTopRight(131, 153); },
        [&] { return choices.value<QString>("activeSpeechModelId") == "openai_whisper-base"; }));
}

INSTANTIATE_TEST_SUITE_P(Moments, KillWhileDownloadingOnDesktop,
    testing::Values(DownloadMoment::midway, DownloadMoment::allArrived),
    [](const auto& info) { return info.param == DownloadMoment::midway ? "Midway" : "AllArrived"; });

} // namespace
} // namespace vocto::e2e
