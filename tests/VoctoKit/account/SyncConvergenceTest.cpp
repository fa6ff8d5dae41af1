#include "SyncDevices.h"
#include "support/FakeClock.h"
#include "support/ScriptedEventLog.h"

namespace vocto {
namespace {

class SyncConvergenceTest : public testing::Test {
protected:
    /// Whether the device's last pushes carried a snippet that is local-only on it. Only its removal from the service
    /// may name one, when it has just become local-only.
    void expectNoLocalOnlyOnTheWire(const Device& device, std::size_t& checked)
    {
        QSet<QString> localOnly;
        for (const auto& snippet : device.data.snippets.allSnapshots()) {
            if (snippet.localOnly)
                localOnly.insert(uuidString(snippet.id));
        }
        for (; checked < service.snippets.pushed.size(); ++checked) {
            const auto& event = service.snippets.pushed[checked];
            EXPECT_FALSE(event.contains("content") && localOnly.contains(event.value("id").toString()))
                << QJsonDocument(event).toJson().toStdString();
        }
    }

    FakeClock clock;
    ScriptedPeer peer;
    ScriptedEventLog service{peer};
    ServiceSession network{Endpoints{.apiOrigin = peer.origin()}, clock, {}};
    RandomEdits edits{20260301};
};

TEST_F(SyncConvergenceTest, TwoDevicesMakingInterleavedEditsEndEqual)
{
    Device first(network), second(network);
    const std::vector<Device*> devices{&first, &second};
    std::size_t checked = 0;
    for (int step = 0; step < 400; ++step) {
        auto& device = *devices[edits.bounded(2)];
        edits.edit(device);
        expectNoLocalOnlyOnTheWire(device, checked);
    }
    first.pull();
    second.pull();

    EXPECT_EQ(first.shared(), second.shared());
    EXPECT_GT(first.shared().first.size() + first.shared().second.size(), 10) << "the edits left something to compare";
    EXPECT_GT(service.snippets.pushed.size(), 20U);
}

} // namespace
} // namespace vocto
