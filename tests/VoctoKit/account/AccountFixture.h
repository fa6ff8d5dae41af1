#pragma once

#include "VoctoKit/account/AuthManager.h"
#include "VoctoKit/service/ServiceSession.h"
#include "support/FakeClock.h"
#include "support/ScriptedPeer.h"
#include "support/TestData.h"
#include "support/Testing.h"

#include <QTimeZone>

namespace vocto {

/// One installation signed in to a scripted service on loopback, on a clock that the test moves.
class AccountFixture : public testing::Test {
protected:
    using Response = ScriptedPeer::Response;

    AccountFixture() { signIn("token-1"); }

    void signIn(const QString& token)
    {
        auth.saveWebSession(token, clock.now().addDays(30).toString(Qt::ISODate), "ann@example.com", "apple");
    }

    /// The bodies of the requests to `path`, as JSON objects.
    std::vector<QJsonObject> bodiesTo(const QString& path) const
    {
        std::vector<QJsonObject> bodies;
        for (const auto& request : peer.requestsTo(path))
            bodies.push_back(request.json());
        return bodies;
    }

    FakeClock clock{QDateTime(QDate(2026, 3, 1), QTime(9, 30), QTimeZone::utc())};
    ScriptedPeer peer;
    ServiceSession network{Endpoints{.apiOrigin = peer.origin()}, clock, {}};
    TestData data;
    AuthManager auth{data.settings, data.keychain, network};
};

} // namespace vocto
