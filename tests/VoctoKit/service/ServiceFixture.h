#pragma once

#include "VoctoKit/service/APIClient.h"
#include "support/FakeClock.h"
#include "support/ScriptedPeer.h"
#include "support/Testing.h"

namespace vocto {

/// A client of a scripted peer on loopback, on a clock that the test moves.
class ServiceFixture : public testing::Test {
protected:
    FakeClock clock;
    ScriptedPeer peer;
    ServiceSession session{Endpoints{.apiOrigin = peer.origin()}, clock, {}};

    APIClient client(const QString& token = "token-1") { return APIClient(token, session); }

    /// The failure that the task ends with, as a VoctoError.
    template <typename T>
    std::optional<VoctoError> serviceFailureOf(Task<T> task)
    {
        try {
            await(std::move(task));
        } catch (const VoctoError& error) {
            return error;
        }
        return std::nullopt;
    }
};

} // namespace vocto
