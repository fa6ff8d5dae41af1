#include "VoctoKit/account/LoopbackListener.h"
#include "support/FakeClock.h"
#include "support/Testing.h"

#include <QPointer>
#include <QTcpSocket>

namespace vocto {
namespace {

TEST(LoopbackListenerTest, APeerThatNeverFinishesItsRequestLineIsClosedInTime)
{
    FakeClock clock;
    int requests = 0;
    QPointer listener = new LoopbackListener(
        [&](const QByteArray&) {
            ++requests;
            return std::optional(LoopbackListener::notFound);
        },
        clock);
    ASSERT_TRUE(listener->listen());
    QTcpSocket stalled;
    stalled.connectToHost(QHostAddress::LocalHost, listener->port());
    stalled.write("GET /callback?state=");
    ASSERT_TRUE(eventually([&] { return stalled.state() == QAbstractSocket::ConnectedState; }));
    drainEvents();
    listener->finish();

    clock.advance(LoopbackListener::requestLimit - 1ms);
    drainEvents();
    EXPECT_EQ(stalled.state(), QAbstractSocket::ConnectedState) << "a slow peer still has its time";
    ASSERT_FALSE(listener.isNull());

    clock.advance(1ms);
    ASSERT_TRUE(eventually([&] { return stalled.state() == QAbstractSocket::UnconnectedState && listener.isNull(); }));
    EXPECT_EQ(stalled.readAll(), "");
    EXPECT_EQ(requests, 0) << "half a request line is not judged";
}

} // namespace
} // namespace vocto
