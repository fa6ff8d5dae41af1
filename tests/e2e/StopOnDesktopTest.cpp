#include "ProgramRig.h"

namespace vocto::e2e {
namespace {

class StopOnDesktop : public ProgramRig {};

/// When the session ends or ./run is stopped, the local service may go before Vocto does. That is an orderly end:
/// Vocto notes it, and its log shows no failure.
TEST_F(StopOnDesktop, TheServiceStoppingFirstIsNoFailure)
{
    startVocto();
    ASSERT_FALSE(signIn().isEmpty());
    QByteArray printed;
    const auto printedSoFar = [&] {
        printed += vocto.readAll();
        return QString::fromUtf8(printed);
    };
    ASSERT_TRUE(eventually([&] { return printedSoFar().contains("WS connected and authenticated"); }))
        << printed.toStdString();
    stopService();
    ASSERT_TRUE(eventually([&] { return printedSoFar().contains("WS closed by the service"); }))
        << printed.toStdString();
    stopVocto();
    const auto log = printedSoFar();
    EXPECT_THAT(log, testing::Not(HasText("WS receive error")));
    EXPECT_THAT(log, testing::Not(HasText("QSocketNotifier"))) << log.toStdString();
}

} // namespace
} // namespace vocto::e2e
