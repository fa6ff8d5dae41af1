#include "VoctoDesktop/wayland/SwayWindowFocus.h"
#include "support/Testing.h"

#include <QJsonDocument>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <mutex>
#include <thread>

namespace vocto {
namespace {

using namespace std::chrono_literals;

std::optional<std::uint64_t> focusIn(const char* tree)
{
    return SwayWindowFocus::focusedNode(QJsonDocument::fromJson(tree).object());
}

struct Tree {
    const char* name;
    const char* json;
    std::optional<std::uint64_t> focus;
};

class SwayTree : public testing::TestWithParam<Tree> {};

TEST_P(SwayTree, NamesTheFocusedNodeByItsIdAndProcess)
{
    EXPECT_EQ(focusIn(GetParam().json), GetParam().focus);
}

INSTANTIATE_TEST_SUITE_P(, SwayTree,
    testing::Values(Tree{"TiledDeepInContainers",
                        R"({"id":1,"nodes":[{"id":3,"nodes":[{"id":4,"nodes":[{"id":8,"pid":300,"focused":false},
                {"id":9,"nodes":[{"id":12,"pid":345,"focused":true}]}]}]}]})",
                        345ULL << 32 | 12},
        Tree{"Floating",
            R"({"id":1,"nodes":[{"id":4,"nodes":[{"id":8,"pid":300}],"floating_nodes":[{"id":20,"pid":7,"focused":true}]}]})",
            7ULL << 32 | 20},
        // Keys typed there reach no program, a place of its own all the same.
        Tree{"EmptyWorkspace", R"({"id":1,"nodes":[{"id":4,"type":"workspace","focused":true,"nodes":[]}]})", 4},
        Tree{"NothingFocused", R"({"id":1,"nodes":[{"id":4,"nodes":[{"id":8,"pid":300}]}]})", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

/// A sway that answers each request with the bytes it is given, then waits until the client goes.
class FakeSway {
public:
    explicit FakeSway(QByteArray answer)
        : m_path(m_folder.filePath("ipc.sock"))
    {
        m_listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const auto path = m_path.toLocal8Bit();
        std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
        EXPECT_EQ(::bind(m_listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(::listen(m_listener, 1), 0);
        m_server = std::thread([this, answer] {
            for (;;) {
                const auto client = ::accept(m_listener, nullptr, nullptr);
                if (client < 0)
                    return;
                serve(client, answer);
                ::close(client);
            }
        });
    }
    ~FakeSway()
    {
        // Wakes the server from its accept.
        ::shutdown(m_listener, SHUT_RDWR);
        m_server.join();
        ::close(m_listener);
    }

    QString path() const { return m_path; }
    /// The requests so far, each as it came.
    QList<QByteArray> requests() const
    {
        const std::lock_guard lock(m_mutex);
        return m_requests;
    }

private:
    void serve(int client, const QByteArray& answer)
    {
        char request[14];
        std::size_t got = 0;
        while (got < sizeof request) {
            const auto read = ::recv(client, request + got, sizeof request - got, 0);
            if (read <= 0)
                break;
            got += std::size_t(read);
        }
        {
            const std::lock_guard lock(m_mutex);
            m_requests << QByteArray(request, qsizetype(got));
        }
        if (!answer.isEmpty())
            ::send(client, answer.constData(), std::size_t(answer.size()), MSG_NOSIGNAL);
        char rest;
        while (::recv(client, &rest, 1, 0) > 0) {}
    }

    QTemporaryDir m_folder;
    QString m_path;
    int m_listener = -1;
    mutable std::mutex m_mutex;
    QList<QByteArray> m_requests;
    std::thread m_server;
};

QByteArray message(std::uint32_t type, const QByteArray& payload, const char* magic = "i3-ipc")
{
    QByteArray bytes(magic);
    const std::uint32_t header[] = {std::uint32_t(payload.size()), type};
    bytes.append(reinterpret_cast<const char*>(header), sizeof header);
    return bytes + payload;
}

const QByteArray tree = R"({"id":1,"nodes":[{"id":4,"nodes":[{"id":12,"pid":345,"focused":true}]}]})";

TEST(SwayWindowFocus, AsksSwayForItsTreeEachTime)
{
    const FakeSway sway(message(4, tree));
    const SwayWindowFocus focus(sway.path());
    EXPECT_EQ(focus.focusedWindow(), 345ULL << 32 | 12);
    EXPECT_EQ(focus.focusedWindow(), 345ULL << 32 | 12);
    EXPECT_EQ(sway.requests(), QList<QByteArray>(2, message(4, {})));
}

struct BadAnswer {
    const char* name;
    QByteArray bytes;
};

class SwayBadAnswer : public testing::TestWithParam<BadAnswer> {};

TEST_P(SwayBadAnswer, NamesNoWindow)
{
    const FakeSway sway(GetParam().bytes);
    EXPECT_EQ(SwayWindowFocus(sway.path(), 200ms).focusedWindow(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(, SwayBadAnswer,
    testing::Values(BadAnswer{"Silent", {}}, BadAnswer{"NotSway", message(4, tree, "i4-ipc")},
        BadAnswer{"AnotherType", message(0, tree)}, BadAnswer{"CutShort", message(4, tree).chopped(10)},
        BadAnswer{"NotATree", message(4, "[1, 2")},
        BadAnswer{"Huge", message(4, {}).replace(6, 4, "\xff\xff\xff\xff")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SwayWindowFocus, NamesNoWindowWithoutSway)
{
    const QTemporaryDir folder;
    EXPECT_EQ(SwayWindowFocus(folder.filePath("gone.sock")).focusedWindow(), std::nullopt);
    EXPECT_EQ(SwayWindowFocus(QString(200, 'x')).focusedWindow(), std::nullopt);
}

} // namespace
} // namespace vocto
