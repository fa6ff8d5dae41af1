#include "ProgramRig.h"
#include "ScreenText.h"

#include <QFile>

#include <random>

namespace vocto::e2e {
namespace {

/// What the home page shows when a dictation ends without text: each says what went wrong.
bool showsFailure(const QString& shown)
{
    static const QStringList notices{"Recording failed", "sound server", "too short", "No speech", "No audio"};
    return std::ranges::any_of(notices, [&](const auto& notice) { return shown.contains(notice); });
}

/// The first milliseconds of the clip, in a file of the folder.
QString firstPartOfClip(const QTemporaryDir& folder, int milliseconds)
{
    const auto part = folder.filePath("part.wav");
    run("ffmpeg", {"-loglevel", "error", "-i", spokenClip, "-t", QString::number(milliseconds / 1000.0), part});
    EXPECT_TRUE(QFile::exists(part)) << "ffmpeg could not cut the clip";
    return part;
}

/// The desktop's sound server goes away and comes back, as it does when the user restarts it or it crashes.
class SoundServerOnDesktop : public ProgramRig {
protected:
    void SetUp() override
    {
        ProgramRig::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        startVocto();
        signIn();
    }
};

TEST_F(SoundServerOnDesktop, WithTheServerGoneTheHotkeySaysWhyAndWorksOnceItIsBack)
{
    stopSoundServer(Ending::asked);
    {
        const Terminal terminal;
        ASSERT_TRUE(eventually([&] { return terminal.isReady(); }));
        keyDown("alt+space");
        EXPECT_TRUE(eventually([] { return textShownIn("Vocto").contains("Could not reach the sound server"); }))
            << textShownIn("Vocto").toStdString();
        keyUp("alt+space");
        EXPECT_EQ(terminal.text(), "");
    }
    startSoundServer();
    EXPECT_FALSE(microphoneInUse());
    dictateIntoTerminal();
}

/// Plugs in a microphone with that description.
void plugInMicrophone(const QString& description)
{
    const auto name = description.toLower();
    run("pactl", {"load-module", "module-null-sink", "sink_name=" + name + "_out"});
    run("pactl",
        {"load-module", "module-remap-source", "source_name=" + name, "master=" + name + "_out.monitor",
            "source_properties=device.description=" + description});
}

/// Whether the microphone page, opened afresh, shows the text.
bool microphonePageShows(const QString& text)
{
    openPage(sidebarPages.at(0));
    openPage(sidebarPages.at(5));
    return eventually([&] { return textShownIn("Vocto").contains(text); }, std::chrono::seconds(5));
}

TEST_F(SoundServerOnDesktop, AfterARestartTheMicrophonePageListsTheNewServersMicrophones)
{
    plugInMicrophone("PluggedBefore");
    ASSERT_TRUE(eventually([] { return microphonePageShows("PluggedBefore"); })) << textShownIn("Vocto").toStdString();

    stopSoundServer(Ending::crash);
    startSoundServer();
    plugInMicrophone("PluggedAfter");
    EXPECT_TRUE(eventually([] { return microphonePageShows("PluggedAfter"); })) << textShownIn("Vocto").toStdString();
    EXPECT_FALSE(textShownIn("Vocto").contains("PluggedBefore")) << "the page lists a microphone that has gone";
}

/// Where in a dictation the server restarts.
enum class Moment { beforeTheHotkey, whileRecording };

TEST_F(SoundServerOnDesktop, ARestartBeforeOrWhileRecordingCostsAtMostThatDictation)
{
    constexpr unsigned seed = 20261229;
    std::mt19937 random(seed);
    for (const auto moment : {Moment::beforeTheHotkey, Moment::whileRecording, Moment::whileRecording}) {
        const auto ending = std::bernoulli_distribution()(random) ? Ending::crash : Ending::asked;
        // From too short to be kept to nearly the whole clip.
        const auto spoken = std::uniform_int_distribution(100, 2800)(random);
        SCOPED_TRACE(QString("seed %1, the server %2 %3")
                .arg(seed)
                .arg(ending == Ending::crash ? "crashed" : "was asked to end")
                .arg(moment == Moment::beforeTheHotkey ? "before the hotkey"
                                                       : QString("after %1 ms of speech").arg(spoken))
                .toStdString());
        if (moment == Moment::beforeTheHotkey) {
            stopSoundServer(ending);
            startSoundServer();
        } else {
            const QTemporaryDir folder;
            const auto part = firstPartOfClip(folder, spoken);
            const Terminal terminal;
            ASSERT_TRUE(eventually([&] { return terminal.isReady(); }));
            keyDown("alt+space");
            EXPECT_TRUE(eventually([] { return microphoneInUse(); })) << vocto.readAll().toStdString();
            EXPECT_TRUE(speak(part));
            stopSoundServer(ending);
            startSoundServer();
            keyUp("alt+space");
            // The words spoken until then arrive, or the home page says why none did.
            EXPECT_TRUE(eventually([&] { return !terminal.text().isEmpty() || showsFailure(textShownIn("Vocto")); },
                std::chrono::minutes(3)))
                << textShownIn("Vocto").toStdString() << vocto.readAll().toStdString();
            EXPECT_TRUE(eventually([] { return !microphoneInUse(); }))
                << run("pactl", {"list", "source-outputs"}).toStdString();
        }
        dictateIntoTerminal();
        EXPECT_FALSE(microphoneInUse());
    }
}

} // namespace
} // namespace vocto::e2e
