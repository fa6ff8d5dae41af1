#include "Vocto/shell/LevelSampler.h"

#include "support/FakeClock.h"
#include "support/Testing.h"

namespace vocto {
namespace {

TEST(LevelSamplerTest, samplesThirtyTimesASecondOnlyWhileRecording)
{
    FakeClock clock;
    int readings = 0;
    float reading = 1;
    LevelSampler sampler(clock, [&] {
        ++readings;
        return reading;
    });

    clock.advance(1s);
    EXPECT_EQ(readings, 0);

    sampler.setPhase(DictationPhase::recording);
    sampler.setPhase(DictationPhase::recording);
    clock.advance(1s);
    EXPECT_EQ(readings, 30);
    EXPECT_NEAR(sampler.level(), 1, 1e-6);

    sampler.setPhase(DictationPhase::processing);
    clock.advance(1s);
    EXPECT_EQ(readings, 30);

    sampler.setPhase(DictationPhase::idle);
    EXPECT_EQ(sampler.level(), 0);
}

TEST(LevelSamplerTest, smoothsAndClampsTheReadings)
{
    FakeClock clock;
    std::vector<float> readings{0.5F, 2.0F, -1.0F};
    std::size_t next = 0;
    LevelSampler sampler(clock, [&] { return readings.at(next++); });
    sampler.setPhase(DictationPhase::recording);

    clock.advance(LevelSampler::interval);
    EXPECT_NEAR(sampler.level(), 0.325, 1e-6);
    clock.advance(LevelSampler::interval);
    EXPECT_NEAR(sampler.level(), 0.65 + (0.325 * 0.35), 1e-6);
    clock.advance(LevelSampler::interval);
    EXPECT_NEAR(sampler.level(), (0.65 + (0.325 * 0.35)) * 0.35, 1e-6);
}

} // namespace
} // namespace vocto
