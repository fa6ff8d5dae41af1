#include "VoctoKit/base/QuitSignals.h"
#include "support/Testing.h"

#include <csignal>

namespace vocto {
namespace {

TEST(QuitSignals, TerminationAndInterruptionAskForAnOrdinaryQuit)
{
    const QuitSignals signals;
    std::vector<int> requests;
    QObject::connect(&signals, &QuitSignals::quitRequested, [&](int signal) { requests.push_back(signal); });
    std::raise(SIGTERM);
    ASSERT_TRUE(eventually([&] { return requests.size() == 1; }));
    std::raise(SIGINT);
    ASSERT_TRUE(eventually([&] { return requests.size() == 2; }));
    EXPECT_EQ(requests, std::vector({SIGTERM, SIGINT}));
}

} // namespace
} // namespace vocto
