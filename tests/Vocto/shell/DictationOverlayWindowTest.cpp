#include "Vocto/shell/DictationOverlayWindow.h"

#include "Vocto/shell/OverlayBars.h"
#include "support/FakeClock.h"
#include "support/Testing.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace vocto {
namespace {

class TestCompositing final : public Compositing {
public:
    bool active = true;
    bool isActive() const override { return active; }
};

class TestPresence final : public DesktopPresence {
public:
    /// Whether the window was visible each time it was put on every desktop.
    std::vector<bool> askedWhileVisible;
    void showOnEveryDesktop(QWindow& window) override { askedWhileVisible.push_back(window.isVisible()); }
};

class DictationOverlayWindowTest : public testing::Test {
protected:
    FakeClock clock;
    LevelSampler sampler{clock, [] { return 0.5F; }};
    TestCompositing compositing;
    TestPresence presence;
    DictationOverlayWindow overlay{clock, sampler, compositing, presence};
};

TEST_F(DictationOverlayWindowTest, neverTakesTheFocus)
{
    const auto flags = overlay.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::Tool));
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(overlay.testAttribute(Qt::WA_ShowWithoutActivating));
}

TEST_F(DictationOverlayWindowTest, showsCentredAboveTheBottomAndHidesAWhileAfterTheDictation)
{
    overlay.setPhase(DictationPhase::recording);
    ASSERT_TRUE(overlay.isVisible());
    const auto screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(overlay.x() - screen.x(), screen.x() + screen.width() - overlay.x() - overlay.width());
    EXPECT_EQ(screen.y() + screen.height() - (overlay.y() + overlay.height()), DictationOverlayWindow::bottomMargin);

    overlay.setPhase(DictationPhase::processing);
    overlay.setPhase(DictationPhase::idle);
    clock.advance(300ms);
    EXPECT_TRUE(overlay.isVisible());

    // A dictation that begins again at once keeps it.
    overlay.setPhase(DictationPhase::recording);
    clock.advance(1s);
    EXPECT_TRUE(overlay.isVisible());

    overlay.setPhase(DictationPhase::idle);
    clock.advance(DictationOverlayWindow::hideDelay);
    EXPECT_FALSE(overlay.isVisible());

    // Before each showing it is put on every desktop, which a hidden window forgets.
    overlay.setPhase(DictationPhase::recording);
    EXPECT_EQ(presence.askedWhileVisible, std::vector<bool>({false, false}));
}

TEST_F(DictationOverlayWindowTest, growsInNarrowsWhileTheTextIsMadeAndShrinksAwayWhenIdle)
{
    const QRectF full(0, 0, 200, 48);
    overlay.setPhase(DictationPhase::recording);
    EXPECT_LT(overlay.capsule().width(), 10) << "it starts from a point";
    EXPECT_EQ(overlay.capsule().center(), full.center());
    clock.advance(1s);
    EXPECT_EQ(overlay.capsule(), full);
    EXPECT_EQ(overlay.opacity(), 1);

    overlay.setPhase(DictationPhase::processing);
    clock.advance(100ms);
    EXPECT_GT(overlay.capsule().width(), 140);
    EXPECT_LT(overlay.capsule().width(), 200);
    clock.advance(1s);
    EXPECT_EQ(overlay.capsule(), QRectF(30, 0, 140, 48));

    overlay.setPhase(DictationPhase::idle);
    clock.advance(200ms);
    EXPECT_TRUE(overlay.isVisible());
    EXPECT_LT(overlay.capsule().width(), 140 * 0.5);
    EXPECT_LT(overlay.opacity(), 0.5);

    // The next dictation grows it back from where it was.
    overlay.setPhase(DictationPhase::recording);
    clock.advance(1s);
    EXPECT_EQ(overlay.capsule(), full);
}

TEST_F(DictationOverlayWindowTest, aFailureShowsItsMessageForAMomentBeforeItHides)
{
    overlay.setPhase(DictationPhase::recording);
    clock.advance(1s);
    const auto centre = overlay.geometry().center().x();
    overlay.setPhase(DictationPhase::idle);
    overlay.showMessage("No speech detected. Try again.");
    // Past the moment at which the overlay would hide after a dictation that went well.
    clock.advance(1s);
    EXPECT_TRUE(overlay.isVisible());
    EXPECT_EQ(overlay.opacity(), 1);
    EXPECT_EQ(overlay.message(), "No speech detected. Try again.");
    // Wide enough for the words, and still in the middle.
    EXPECT_GT(overlay.capsule().width(), overlay.fontMetrics().horizontalAdvance("No speech detected. Try again."));
    EXPECT_NEAR(overlay.geometry().center().x(), centre, 1);

    clock.advance(DictationOverlayWindow::messageTime - 1s);
    EXPECT_TRUE(overlay.isVisible()) << "it shrinks away first";
    clock.advance(DictationOverlayWindow::hideDelay);
    EXPECT_FALSE(overlay.isVisible());
    EXPECT_EQ(overlay.message(), std::nullopt);
    EXPECT_EQ(overlay.width(), DictationOverlayWindow::recordingSize.width());
}

TEST_F(DictationOverlayWindowTest, aLongMessageKeepsToTheWidestCapsuleAndTheNextDictationPutsItAway)
{
    overlay.setPhase(DictationPhase::recording);
    overlay.setPhase(DictationPhase::idle);
    overlay.showMessage(QString("Could not reach the service. ").repeated(10));
    clock.advance(1s);
    EXPECT_EQ(overlay.width(), DictationOverlayWindow::widestMessage);
    EXPECT_EQ(overlay.capsule().width(), DictationOverlayWindow::widestMessage);

    overlay.setPhase(DictationPhase::recording);
    clock.advance(DictationOverlayWindow::messageTime + 1s);
    EXPECT_TRUE(overlay.isVisible());
    EXPECT_EQ(overlay.message(), std::nullopt);
    EXPECT_EQ(overlay.capsule(), QRectF(0, 0, 200, 48));
}

TEST_F(DictationOverlayWindowTest, isShapedToTheCapsuleOnlyWithoutACompositor)
{
    overlay.setPhase(DictationPhase::recording);
    clock.advance(1s);
    EXPECT_TRUE(overlay.mask().isEmpty());

    compositing.active = false;
    overlay.setPhase(DictationPhase::processing);
    clock.advance(1s);
    auto shape = overlay.mask();
    EXPECT_TRUE(shape.contains(QPoint(100, 24)));
    EXPECT_FALSE(shape.contains(QPoint(2, 2))) << "a corner outside the capsule";
    EXPECT_FALSE(shape.contains(QPoint(25, 24))) << "the capsule is narrower while the text is made";

    overlay.setPhase(DictationPhase::idle);
    clock.advance(300ms);
    shape = overlay.mask();
    EXPECT_FALSE(shape.isEmpty()) << "an empty mask would show the whole window";
    EXPECT_FALSE(shape.contains(QPoint(40, 24))) << "the shape shrinks with the capsule";
}

TEST(OverlayBarsTest, restAtTheFloorInSilenceAndRiseLessAtTheEnds)
{
    for (int index = 0; index < OverlayBars::count; ++index) {
        const auto bar = OverlayBars::bar(index, 0, 12.3);
        EXPECT_EQ(bar.height, OverlayBars::minimumHeight);
        EXPECT_EQ(bar.opacity, 0.4);
    }
    double highestEnd = 0;
    double highestMiddle = 0;
    for (double seconds = 0; seconds < 10; seconds += 0.01) {
        highestEnd = std::max(highestEnd, OverlayBars::bar(0, 1, seconds).height);
        highestMiddle = std::max(highestMiddle, OverlayBars::bar(3, 1, seconds).height);
        EXPECT_LE(OverlayBars::bar(6, 1, seconds).height, 4 + (28 * 0.6) + 1e-9);
    }
    EXPECT_NEAR(highestMiddle, 32, 0.5);
    EXPECT_NEAR(highestEnd, 20.8, 0.5);
}

} // namespace
} // namespace vocto
