#include "ProgramRig.h"

#include <random>

namespace vocto::e2e {
namespace {

/// Printed with every failure, so that a failing run can be replayed.
constexpr std::uint32_t seed = 7417;
constexpr int rounds = 3;
constexpr int pressesPerRound = 40;

/// The hotkey pressed and let go again and again, each time sooner than a dictation can start, as one script for
/// xdotool so that the gaps are as short as drawn.
QStringList mashing(std::mt19937& random)
{
    // The recorder starts in some 5 ms: half the gaps are shorter, so that the release comes while it starts.
    std::uniform_int_distribution shortGap(0, 4);
    std::uniform_int_distribution longGap(5, 150);
    std::bernoulli_distribution isShort(0.5);
    const auto gap = [&] {
        const auto milliseconds = isShort(random) ? shortGap(random) : longGap(random);
        return QString::number(milliseconds / 1000.0, 'f', 3);
    };
    QStringList script;
    for (int press = 0; press < pressesPerRound; ++press)
        script << "keydown" << "alt+space" << "sleep" << gap() << "keyup" << "alt+space" << "sleep" << gap();
    return script;
}

/// A user who hammers the hotkey, then dictates as usual.
class KeyMashingOnDesktop : public ProgramRig {};

TEST_F(KeyMashingOnDesktop, NothingArrivesAndTheNextDictationWorks)
{
    startVocto();
    signIn();
    const Terminal terminal;
    ASSERT_TRUE(eventually([&] { return terminal.isReady(); }));

    std::mt19937 random(seed);
    for (int round = 1; round <= rounds; ++round) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round));
        const auto textBefore = terminal.text().size();
        QProcess xdotool;
        xdotool.start("xdotool", mashing(random));
        ASSERT_TRUE(eventually([&] { return xdotool.state() == QProcess::NotRunning; }));
        ASSERT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
        // The overlay shows with the first press that Vocto takes, and goes a moment after the last has ended.
        EXPECT_TRUE(eventually([] { return overlayShown(); })) << "Vocto took none of the presses";
        EXPECT_TRUE(eventually([] { return !overlayShown() && !microphoneInUse(); }))
            << "Vocto still listens: " << run("pactl", {"list", "source-outputs"}).toStdString();
        EXPECT_EQ(terminal.text().mid(textBefore), "") << "presses this short hold no speech";

        EXPECT_TRUE(dictate("alt+space", HotkeyMode::hold, terminal));
        EXPECT_TRUE(eventually([&] { return wasHeard(terminal.text().mid(textBefore)); }))
            << terminal.text().mid(textBefore).toStdString();
        EXPECT_TRUE(eventually([] { return !overlayShown() && !microphoneInUse(); }));
        EXPECT_EQ(storeIntegrity(), QStringList{"ok"});
        EXPECT_TRUE(eventually([&] { return storedHistory().size() >= round; }));
        EXPECT_EQ(storedHistory().size(), round);
        EXPECT_THAT(storedHistory(), testing::Each(testing::Truly(wasHeard)));
        if (HasFailure())
            break;
    }
}

} // namespace
} // namespace vocto::e2e
