#include "VoctoKit/service/Endpoints.h"
#include "support/Testing.h"

namespace vocto {
namespace {

const QString pin = "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=";

struct EnvironmentCase {
    const char* name;
    std::vector<std::pair<const char*, QString>> variables;
    QString problem; // empty when the endpoints are sound
};

class EndpointsEnvironment : public testing::TestWithParam<EnvironmentCase> {
protected:
    void TearDown() override
    {
        for (const auto& [name, value] : GetParam().variables)
            qunsetenv(name);
    }
};

TEST_P(EndpointsEnvironment, AcceptsOnlyWhatCanBeTrusted)
{
    for (const auto& [name, value] : GetParam().variables)
        qputenv(name, value.toUtf8());
    const auto problem = failureOf([] { Endpoints::fromEnvironment(); });
    if (GetParam().problem.isEmpty())
        EXPECT_EQ(problem, "");
    else
        EXPECT_THAT(problem, HasText(GetParam().problem));
}

INSTANTIATE_TEST_SUITE_P(Cases, EndpointsEnvironment,
    testing::Values(EnvironmentCase{"theDefaultIsTheLocalService", {}, ""},
        EnvironmentCase{"loopbackHttp", {{"VOCTO_API_ORIGIN", "http://localhost:9000"}}, ""},
        EnvironmentCase{"ipv6Loopback", {{"VOCTO_API_ORIGIN", "http://[::1]:9000"}}, ""},
        EnvironmentCase{"pinnedHttps", {{"VOCTO_API_ORIGIN", "https://api.example"}, {"VOCTO_PINS", pin}}, ""},
        EnvironmentCase{"httpsWithoutPins", {{"VOCTO_API_ORIGIN", "https://api.example"}}, "no pinned keys"},
        EnvironmentCase{"malformedPin", {{"VOCTO_API_ORIGIN", "https://api.example"}, {"VOCTO_PINS", "abc"}},
            "is not the base64 text"},
        EnvironmentCase{"plainHttpAway", {{"VOCTO_API_ORIGIN", "http://api.example"}}, "must use HTTPS"},
        EnvironmentCase{"privateAddressIsNotLoopback", {{"VOCTO_API_ORIGIN", "http://192.168.1.2"}}, "must use HTTPS"},
        EnvironmentCase{"originWithPath", {{"VOCTO_API_ORIGIN", "http://127.0.0.1:1/api"}}, "without a path"},
        EnvironmentCase{"plainHttpHub", {{"VOCTO_MODEL_HUB", "http://hub.example"}}, "must use HTTPS"},
        EnvironmentCase{"ftpFeed", {{"VOCTO_UPDATE_FEED", "ftp://feed.example/v"}}, "must use HTTPS"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Endpoints, DeriveTheSocketAndTheEndpointAddressesFromTheOrigin)
{
    const Endpoints secure{.apiOrigin = QUrl("https://api.example:8443"), .pins = {pin}};
    EXPECT_EQ(secure.socketURL(), QUrl("wss://api.example:8443/v1/ws"));
    EXPECT_EQ(secure.apiURL("/v1/tones"), QUrl("https://api.example:8443/v1/tones"));
    EXPECT_TRUE(secure.isPinned());
    const Endpoints local{.apiOrigin = QUrl("http://127.0.0.1:5000")};
    EXPECT_EQ(local.socketURL(), QUrl("ws://127.0.0.1:5000/v1/ws"));
    EXPECT_FALSE(local.isPinned());
}

TEST(Endpoints, TheEnvironmentOverridesEachDefault)
{
    qputenv("VOCTO_GOOGLE_CLIENT_ID", "client-1");
    qputenv("VOCTO_PINS", (pin + " , " + pin).toUtf8());
    const auto endpoints = Endpoints::fromEnvironment();
    qunsetenv("VOCTO_GOOGLE_CLIENT_ID");
    qunsetenv("VOCTO_PINS");
    EXPECT_EQ(endpoints.googleClientID, "client-1");
    EXPECT_EQ(endpoints.pins, QStringList({pin, pin}));
    EXPECT_EQ(endpoints.apiOrigin, Endpoints::defaults().apiOrigin);
    EXPECT_TRUE(isLoopbackHost(Endpoints::defaults().apiHost()));
}

} // namespace
} // namespace vocto
