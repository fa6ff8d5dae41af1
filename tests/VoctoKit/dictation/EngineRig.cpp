#include "EngineRig.h"

namespace vocto {

EngineRig::EngineRig(std::optional<QUrl> origin)
    : session(Endpoints{.apiOrigin = origin.value_or(peer.origin())}, clock, {})
{
    qputenv("TMPDIR", temporary.path().toUtf8());
    auth.saveWebSession("session-token", clock.now().addDays(30).toString(Qt::ISODate), "a@b.c", "apple");
    engine.setStatsSyncManager(&stats);
    engine.onResult = [this](const QString& text) { delivered.append(text); };
    // Refused, so that the statistics stay queued where the test can read them.
    peer.on("POST", "/v1/stats/sessions", ScriptedPeer::Response::text(503, "later"));
}

EngineRig::~EngineRig()
{
    // A push still on its way would outlive the network it waits on.
    EXPECT_TRUE(eventually([&] { return !stats.isPushing(); }));
    qunsetenv("TMPDIR");
}

void EngineRig::answerUpload(const QString& text)
{
    peer.on("POST", "/v1/transcribe",
        ScriptedPeer::Response::json(200, json::serialize(QJsonObject{{"text", text}, {"provider", "scripted"}})));
}

void EngineRig::speak(double seconds, float amplitude)
{
    // The overlay samples the level while the user speaks; the silence test reads those samples.
    for (int step = 0; step < int(std::lround(seconds * 10)); ++step) {
        sound.speakTone(0.1, amplitude);
        clock.advance(100ms);
        recorder.currentLevel();
    }
}

void EngineRig::speakSamples(const std::vector<float>& samples)
{
    const auto block = std::size_t(sound.format.rate / 10 * sound.format.channels);
    for (std::size_t offset = 0; offset < samples.size(); offset += block) {
        sound.speak({samples.begin() + std::ptrdiff_t(offset),
            samples.begin() + std::ptrdiff_t(std::min(samples.size(), offset + block))});
        clock.advance(100ms);
        recorder.currentLevel();
    }
}

void EngineRig::dictate(double seconds, float amplitude)
{
    await(engine.startRecording());
    speak(seconds, amplitude);
    await(engine.stopRecordingAndProcess());
}

void EngineRig::waitUntilIdle()
{
    EXPECT_TRUE(eventually([&] { return engine.state() == VoctoState::idle; }));
    drainEvents();
}

std::vector<Transcription> EngineRig::history()
{
    return await(data.history.fetchAll());
}

} // namespace vocto
