#include "FaultyProxy.h"
#include "ProgramRig.h"

#include <QElapsedTimer>

#include <random>

namespace vocto::e2e {
namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

/// Printed with every failure, so that a failing run can be replayed.
constexpr std::uint32_t seed = 20261229;
constexpr int rounds = 10;

enum class Fault { kill, stall, cut, garble };
enum class Moment { starting, streaming, release, awaitingResult };

/// One dictation and what befalls the service meanwhile.
struct Round {
    Fault fault;
    Moment moment;
    /// From the press when starting, from the start of the speech when streaming, else from the release.
    milliseconds after;
    /// How long a stall lasts, or how long the killed service stays down.
    milliseconds length;
};

std::string describe(const Round& round)
{
    static constexpr std::array faults{"kill", "stall", "cut", "garble"};
    static constexpr std::array moments{"starting", "streaming", "released", "awaiting the result"};
    return std::string(faults.at(std::size_t(round.fault))) + " while " + moments.at(std::size_t(round.moment))
        + ", after " + std::to_string(round.after.count()) + " ms, for " + std::to_string(round.length.count()) + " ms";
}

Round draw(std::mt19937& random)
{
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
    Round round{Fault(pick(0, 3)), Moment(pick(0, 3)), {}, milliseconds(pick(200, 5000))};
    // The recorder starts within some 10 ms, the clip lasts three seconds, and the service answers within about one.
    static constexpr std::array latest{50, 2800, 0, 800};
    round.after = milliseconds(pick(0, latest.at(std::size_t(round.moment))));
    return round;
}

/// What the test does at set times while it waits for something else.
class Timeline {
public:
    Timeline() { m_clock.start(); }

    void after(milliseconds wait, std::function<void()> action)
    {
        m_actions.push_back({m_clock.elapsed() + wait.count(), std::move(action)});
        std::ranges::sort(m_actions, {}, &Action::due);
    }

    /// Runs what is due; true once nothing is left.
    bool runDue()
    {
        while (!m_actions.empty() && m_actions.front().due <= m_clock.elapsed()) {
            const auto action = std::move(m_actions.front().action);
            m_actions.erase(m_actions.begin());
            action();
        }
        return m_actions.empty();
    }

private:
    struct Action {
        qint64 due;
        std::function<void()> action;
    };

    QElapsedTimer m_clock;
    std::vector<Action> m_actions;
};

/// Dictations into a terminal while the service goes away, stalls, or answers garbage: between Vocto and the service
/// sits a proxy that misbehaves as each round says.
class ServiceFaultsOnDesktop : public ProgramRig {
protected:
    void SetUp() override
    {
        ProgramRig::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_proxy.emplace(servicePort(), seed);
        ASSERT_TRUE(m_proxy->isListening());
    }

    /// Everything Vocto printed so far.
    const QString& printed()
    {
        m_printed += QString::fromUtf8(vocto.readAll());
        return m_printed;
    }

    /// Starts the fault now, and lets the timeline end it.
    void inject(const Round& round)
    {
        switch (round.fault) {
        case Fault::kill:
            killService();
            m_timeline.after(round.length, [this] { restartService(); });
            break;
        case Fault::stall:
            m_proxy->hold(round.length);
            // The next dictation starts once the stall is over.
            m_timeline.after(round.length, [] {});
            break;
        case Fault::cut:
            m_proxy->cut();
            break;
        case Fault::garble:
            m_proxy->garble();
            break;
        }
    }

    /// Holds the hotkey while the clip is spoken, with the fault at its moment.
    void dictateThrough(const Round& round)
    {
        const auto injectAt = [&](Moment moment) {
            if (round.moment == moment)
                m_timeline.after(round.after, [this, round] { inject(round); });
        };
        keyDown("alt+space");
        injectAt(Moment::starting);
        ASSERT_TRUE(eventually([&] {
            m_timeline.runDue();
            return microphoneInUse();
        })) << "Vocto never began to listen";
        const Utterance speech(spokenClip);
        injectAt(Moment::streaming);
        EXPECT_TRUE(eventually([&] {
            m_timeline.runDue();
            return speech.isOver();
        }));
        EXPECT_TRUE(speech.wasSpoken());
        keyUp("alt+space");
        injectAt(Moment::release);
        injectAt(Moment::awaitingResult);
    }

    enum class Outcome { arrived, failed };

    /// Waits until the dictation is over: its text arrived or its failure was told, the overlay has gone and the
    /// microphone is closed.
    Outcome awaitEnd(const Terminal& terminal, qsizetype textBefore, qsizetype printedBefore)
    {
        const auto failed = [&] { return printed().mid(printedBefore).contains("Transcription processing failed"); };
        const auto received = [&] { return terminal.text().mid(textBefore); };
        // A service that answers garbage on the socket may keep Vocto waiting until its time limit for the result.
        EXPECT_TRUE(eventually(
            [&] {
                m_timeline.runDue();
                return (wasHeard(received()) || failed()) && !overlayShown() && !microphoneInUse();
            },
            150s))
            << "received \"" << received().toStdString() << "\", overlay " << overlayShown() << ", microphone "
            << microphoneInUse() << "\n"
            << printed().mid(printedBefore).toStdString();
        if (wasHeard(received())) {
            EXPECT_FALSE(failed()) << "the text came, and a failure was told too";
            return Outcome::arrived;
        }
        EXPECT_EQ(received(), "") << "a failed dictation typed something";
        return Outcome::failed;
    }

    /// Lets the timeline do what is left, such as bringing the service back.
    void finishTimeline()
    {
        EXPECT_TRUE(eventually([&] { return m_timeline.runDue(); }));
    }

    std::optional<FaultyProxy> m_proxy;
    Timeline m_timeline;
    QString m_printed;
};

TEST_F(ServiceFaultsOnDesktop, EachDictationEndsOnceAndTheNextWorks)
{
    QProcessEnvironment throughProxy;
    throughProxy.insert("VOCTO_API_ORIGIN", m_proxy->origin().toString());
    startVocto(throughProxy);
    signIn();
    const Terminal terminal;
    ASSERT_TRUE(eventually([&] { return terminal.isReady(); }));

    std::mt19937 random(seed);
    int arrived = 0;
    for (int number = 1; number <= rounds; ++number) {
        const auto round = draw(random);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(number) + ": " + describe(round));

        auto textBefore = terminal.text().size();
        auto printedBefore = printed().size();
        const auto roundStart = printedBefore;
        dictateThrough(round);
        if (awaitEnd(terminal, textBefore, printedBefore) == Outcome::arrived)
            ++arrived;
        finishTimeline();

        // The next dictation, with the service well again.
        textBefore = terminal.text().size();
        printedBefore = printed().size();
        EXPECT_TRUE(dictate("alt+space", HotkeyMode::hold, terminal));
        EXPECT_EQ(awaitEnd(terminal, textBefore, printedBefore), Outcome::arrived);
        ++arrived;

        EXPECT_EQ(storeIntegrity(), QStringList{"ok"});
        EXPECT_TRUE(eventually([&] { return storedHistory().size() >= arrived; }));
        EXPECT_EQ(storedHistory().size(), arrived) << "the history holds a dictation twice, or lacks one";
        EXPECT_THAT(storedHistory(), testing::Each(testing::Truly(wasHeard)));
        if (HasFailure()) {
            std::cout << "Vocto printed in this round:\n" << printed().mid(roundStart).toStdString();
            break;
        }
    }
}

} // namespace
} // namespace vocto::e2e
