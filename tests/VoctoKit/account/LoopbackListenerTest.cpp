#include "VoctoKit/account/LoopbackListener.h"
#include "support/FakeClock.h"
#include "support/Testing.h"

#include <QPointer>
#include <QTcpSocket>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace vocto {
namespace {

/// Takes every descriptor that this process may still open, under a lowered limit, and gives them back at its end.
class NoDescriptorLeft {
public:
    NoDescriptorLeft()
    {
        getrlimit(RLIMIT_NOFILE, &m_limit);
        auto lowered = m_limit;
        lowered.rlim_cur = std::min<rlim_t>(m_limit.rlim_cur, 1024);
        setrlimit(RLIMIT_NOFILE, &lowered);
        const int null = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        for (int copy = null; copy >= 0; copy = ::fcntl(null, F_DUPFD_CLOEXEC, 0))
            m_taken.push_back(copy);
    }
    ~NoDescriptorLeft()
    {
        for (const int descriptor : m_taken)
            ::close(descriptor);
        setrlimit(RLIMIT_NOFILE, &m_limit);
    }
    NoDescriptorLeft(const NoDescriptorLeft&) = delete;
    NoDescriptorLeft& operator=(const NoDescriptorLeft&) = delete;

private:
    rlimit m_limit{};
    std::vector<int> m_taken;
};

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

TEST(LoopbackListenerTest, ABrowserThatComesWhileNoDescriptorIsLeftIsAnsweredOnceOneIsFree)
{
    FakeClock clock;
    LogCapture log;
    QPointer listener =
        new LoopbackListener([](const QByteArray&) { return std::optional(LoopbackListener::notFound); }, clock);
    ASSERT_TRUE(listener->listen());
    // One answered before: from then on the base server took every failure to accept for a passing one and spun.
    // It also takes the sanitizers' first checks of each type, which need descriptors of their own.
    QTcpSocket earlier;
    earlier.connectToHost(QHostAddress::LocalHost, listener->port());
    earlier.write("GET /callback?state=s HTTP/1.1\r\n\r\n");
    ASSERT_TRUE(eventually([&] { return earlier.state() == QAbstractSocket::UnconnectedState; }));
    ASSERT_EQ(earlier.readAll(), LoopbackListener::notFound);
    drainEvents();
    QTcpSocket browser;
    browser.connectToHost(QHostAddress::LocalHost, listener->port());
    browser.write("GET /callback?state=s HTTP/1.1\r\n\r\n");
    const auto failures = [&] { return log.text().count("Could not accept a connection"); };
    {
        const NoDescriptorLeft exhausted;
        ASSERT_TRUE(eventually([&] { return failures() > 0; }));
        // Each retry waits for the clock: a failing accept neither spins nor fills the log.
        for (int retry = 0; retry < 3; ++retry) {
            clock.advance(OwnUserServer::acceptRetry);
            drainEvents();
        }
        EXPECT_EQ(failures(), 1);
        EXPECT_EQ(browser.state(), QAbstractSocket::ConnectedState) << "the connection waits in the queue";
        EXPECT_EQ(browser.bytesAvailable(), 0);
    }
    clock.advance(OwnUserServer::acceptRetry);
    ASSERT_TRUE(eventually([&] { return browser.bytesAvailable() > 0; }));
    EXPECT_EQ(browser.readAll(), LoopbackListener::notFound);
    EXPECT_THAT(log.text(), HasText("Accepting connections again"));
    listener->finish();
}

TEST(LoopbackListenerTest, TheMessagePageShowsItsTextsAsPlainText)
{
    const auto page = LoopbackListener::messagePage("400 Bad Request", "<b>Oops</b> & co", "Say \"<script>\"");
    EXPECT_TRUE(page.startsWith("HTTP/1.1 400 Bad Request\r\nContent-Type: text/html\r\n"));
    EXPECT_THAT(page.toStdString(), testing::HasSubstr("<h1>&lt;b&gt;Oops&lt;/b&gt; &amp; co</h1>"));
    EXPECT_THAT(page.toStdString(), testing::HasSubstr("<p>Say &quot;&lt;script&gt;&quot;</p>"));
    EXPECT_THAT(page.toStdString(), testing::Not(testing::HasSubstr("window.close")));
    EXPECT_THAT(LoopbackListener::messagePage("200 OK", "Done", "Bye", true).toStdString(),
        testing::HasSubstr("<script>window.close()</script>"));
}

} // namespace
} // namespace vocto
