#include "ProgramRig.h"

#include "support/Models.h"
#include "support/ScriptedHub.h"
#include "support/WordErrorRate.h"

namespace vocto::e2e {
namespace {

/// A speech model downloaded and turned on from the pages, then a dictation with the service gone.
class LocalRecognitionOnDesktop : public ProgramRig {
protected:
    /// Where Vocto keeps its choice of model.
    Preferences choices{Preferences::standardPath()};
};

TEST_F(LocalRecognitionOnDesktop, ADownloadedModelHearsTheSpeechWithoutTheService)
{
    ScriptedHub hub;
    const QString file = "/ggerganov/whisper.cpp/resolve/main/ggml-base.bin";
    hub.serve(file, ScriptedHub::File::fromDisk(requireModel(speechModel)));
    QProcessEnvironment changes;
    changes.insert("VOCTO_MODEL_HUB", hub.origin().toString());
    startVocto(changes);
    signIn();

    openPage(sidebarPages.at(6));
    // The Whisper Base row's Download button, then its Activate button, where the progress shows meanwhile.
    ASSERT_TRUE(repeatUntil([] { clickFromTopRight(92, 153); }, [&] { return hub.requestCount(file) > 0; }))
        << "Vocto never asked the hub for the model";
    ASSERT_TRUE(repeatUntil([] { clickFromTopRight(131, 153); },
        [&] { return choices.value<QString>("activeSpeechModelId") == "openai_whisper-base"; }))
        << "the model was never activated";

    ASSERT_TRUE(repeatUntil(
        [] {
            openPage(sidebarPages.at(8));
            clickFromTopRight(510, 66);
            // Down to the bottom of the Transcription tab, to the first switch of its on-device section.
            clickFromTopRight(200, 20);
            run("xdotool", {"click", "--repeat", "40", "--delay", "10", "5"});
            clickFromTopRight(60, 401);
        },
        [&] { return settings->useLocalTranscription(); }))
        << "on-device recognition stayed off";

    // With the service gone, only the downloaded model can hear the speech.
    killService();
    const Terminal terminal;
    ASSERT_TRUE(eventually([&] { return terminal.isReady(); }));
    EXPECT_TRUE(dictate("alt+space", HotkeyMode::hold, terminal)) << "the focus left the terminal";
    EXPECT_TRUE(eventually([&] { return wordErrorRate(spokenText, terminal.text()) <= 0.25; }))
        << terminal.text().toStdString() << vocto.readAll().toStdString();
}

} // namespace
} // namespace vocto::e2e
