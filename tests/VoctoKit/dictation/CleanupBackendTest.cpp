#include "VoctoKit/dictation/RoutingCleanupBackend.h"
#include "VoctoKit/dictation/SpellCheckerService.h"
#include "support/Testing.h"

namespace vocto {
namespace {

/// Answers when the test says so, on the test's clock.
class ScriptedCleanup final : public CleanupBackend {
public:
    explicit ScriptedCleanup(QString name)
        : m_name(std::move(name))
    {
    }

    std::chrono::nanoseconds time{};
    Promise<QString> answer;
    int calls = 0;

    Task<QString> cleanup(QString text, std::optional<CleanupContext>) override
    {
        ++calls;
        const auto prefix = co_await answer.task();
        co_return prefix + m_name + ":" + text;
    }

protected:
    std::chrono::nanoseconds steadyTime() const override { return time; }

private:
    QString m_name;
};

TEST(CleanupBackend, TimesTheCleanupInWholeMillisecondsAndPassesFailuresOn)
{
    using namespace std::chrono_literals;
    // Started just before a millisecond ends, a cleanup of 0.9 ms still took no whole millisecond.
    for (const auto [taken, reported] : {std::pair(900us, 0), std::pair(12700us, 12)}) {
        ScriptedCleanup backend("local");
        backend.time = 10600us;
        auto timed = backend.cleanupWithLatency("hi", std::nullopt);
        backend.time += taken;
        backend.answer.resolve("");
        const auto cleaned = await(std::move(timed));
        EXPECT_EQ(cleaned.text, "local:hi");
        EXPECT_EQ(cleaned.latencyMs, reported);
    }

    ScriptedCleanup failing("local");
    auto failed = failing.cleanupWithLatency("hi", std::nullopt);
    failing.answer.reject(Error("model crashed"));
    EXPECT_EQ(failureOf([&] { await(std::move(failed)); }), "model crashed");
}

TEST(NoopSpellChecker, ChangesNothingAndKnowsNoLanguage)
{
    NoopSpellChecker checker;
    EXPECT_EQ(await(checker.check("", Language::english)), "");
    EXPECT_EQ(await(checker.check("teh  text", Language::english)), "teh  text");
    EXPECT_FALSE(await(checker.isAvailable(Language::automatic)));
    EXPECT_FALSE(await(checker.isAvailable(Language::ukrainian)));
}

struct Abilities {
    bool tones = false;
    bool translate = false;
    std::set<QString> prompts;
};

class Capability final : public RoutingCleanupCapabilityProvider {
public:
    explicit Capability(Abilities abilities = {})
        : m_abilities(std::move(abilities))
    {
    }

    bool supportsTones() const override { return m_abilities.tones; }
    bool translateMode() const override { return m_abilities.translate; }
    std::set<QString> availableLocalTonePrompts() const override { return m_abilities.prompts; }

private:
    Abilities m_abilities;
};

struct Route {
    const char* name;
    Abilities capability;
    std::optional<QString> tone; ///< none for a request without context
    bool hasContext;
    const char* expected;
};

class RoutingCases : public testing::TestWithParam<Route> {};

TEST_P(RoutingCases, ChoosesWhereTheCleanupRuns)
{
    const auto& route = GetParam();
    int asked = 0;
    auto local = std::make_shared<ScriptedCleanup>("local");
    auto server = std::make_shared<ScriptedCleanup>("server");
    RoutingCleanupBackend routing(local, server, [&] {
        ++asked;
        return std::make_unique<Capability>(route.capability);
    });
    const auto context = route.hasContext ? std::optional(CleanupContext{.tone = route.tone}) : std::nullopt;
    local->answer.resolve("");
    server->answer.resolve("");
    EXPECT_EQ(await(routing.cleanup("text", context)), QString(route.expected) + ":text");
    EXPECT_EQ(asked, 1);
}

const auto casualPrompt = Abilities{.tones = true, .prompts = {"casual", "formal"}};

INSTANTIATE_TEST_SUITE_P(RoutingCleanupBackend, RoutingCases,
    testing::Values(Route{"TranslationAlwaysOnTheService", {.translate = true}, "none", true, "server"},
        Route{"TranslationWithoutContext", {.translate = true}, std::nullopt, false, "server"},
        Route{"NoContextIsToneNone", {}, std::nullopt, false, "local"},
        Route{"ContextWithoutTone", {}, std::nullopt, true, "local"},
        Route{"ToneNoneWithoutToneSupport", {}, "none", true, "local"},
        Route{"CasualWithSupportAndPrompt", casualPrompt, "casual", true, "local"},
        Route{"CasualWithoutPrompt", {.tones = true, .prompts = {"formal"}}, "casual", true, "server"},
        Route{"CasualWithoutSupport", {.prompts = {"casual"}}, "casual", true, "server"},
        Route{"ToneCaseMatters", casualPrompt, "Formal", true, "server"},
        Route{"NeutralIsNotLocal", {.tones = true, .prompts = {"neutral"}}, "neutral", true, "server"},
        Route{"ServiceTone", {.tones = true, .prompts = {"pirate"}}, "pirate", true, "server"}),
    [](const auto& info) { return info.param.name; });

TEST(RoutingCleanupBackend, ReportsTheChosenBackendsTimeAndFailureWithoutRetrying)
{
    auto local = std::make_shared<ScriptedCleanup>("local");
    auto server = std::make_shared<ScriptedCleanup>("server");
    RoutingCleanupBackend routing(local, server, [] { return std::make_unique<Capability>(); });

    auto timed = routing.cleanupWithLatency("a", std::nullopt);
    local->time += 7ms;
    local->answer.resolve("");
    EXPECT_EQ(await(std::move(timed)).latencyMs, 7);

    auto failingLocal = std::make_shared<ScriptedCleanup>("local");
    RoutingCleanupBackend failing(failingLocal, server, [] { return std::make_unique<Capability>(); });
    auto failed = failing.cleanup("a", std::nullopt);
    failingLocal->answer.reject(Error("out of memory"));
    EXPECT_EQ(failureOf([&] { await(std::move(failed)); }), "out of memory");
    EXPECT_EQ(server->calls, 0);
}

} // namespace
} // namespace vocto
