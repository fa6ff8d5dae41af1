#include "FuzzInput.h"
#include "VoctoKit/account/GoogleSignIn.h"
#include "VoctoKit/account/LoopbackListener.h"
#include "VoctoKit/account/WebSignIn.h"
#include "VoctoKit/service/ServiceSession.h"
#include "support/FakeClock.h"
#include "support/LoopbackBrowser.h"
#include "support/ScriptedPeer.h"
#include "support/Testing.h"

#include <QCoreApplication>
#include <QUrlQuery>

// What a browser, or anything else on this machine, sends to the port that waits for a sign-in's return: the service's
// and Google's. "NONCE" in the input stands for the sign-in's own nonce or state, so that the fuzzer can reach the
// answers that pass the state check.

namespace vocto {
namespace {

void checkQueryParsing(const QString& request)
{
    const auto query = LoopbackListener::queryOf(request, "/callback");
    if (!query)
        return;
    fuzz::check(request.contains("/callback?" + *query), "the query is the text after the path");
    for (const auto& [name, value] : parseQueryString(*query).asKeyValueRange())
        fuzz::check(!name.isEmpty() && !value.isEmpty(), "pairs have a name and a value");
}

/// The request as the browser would send it to this port, with this sign-in's own nonce in it.
QByteArray requestFor(QByteArray request, const QByteArray& nonce)
{
    request.replace("NONCE", nonce);
    // A browser sends its request line at once; a connection that never ends one waits for it.
    if (!request.contains("\r\n"))
        request += "\r\n";
    return request;
}

void signInWithTheService(const QByteArray& request)
{
    FakeClock clock;
    RecordingBrowser browser;
    WebSignIn signIn{QUrl("https://api.example.com"), browser, clock};
    auto task = signIn.signInWithApple("DEVICE");
    const auto state = QUrlQuery(browser.pages.at(0)).queryItemValue("state", QUrl::FullyDecoded).split(':');
    const auto nonce = state.value(0).toUtf8();
    const auto port = state.value(1).toUShort();

    const auto answer = exchange(port, requestFor(request, nonce));
    drainEvents();
    const auto settled = task.isReady();
    if (answer.startsWith("HTTP/1.1 200")) {
        fuzz::check(settled, "a sign-in that the browser is told succeeded has its session");
        const auto session = task.operator co_await().await_resume();
        fuzz::check(!session.sessionToken.isEmpty() && !session.expiresAt.isEmpty(), "the session is not empty");
    }
    if (answer.startsWith("HTTP/1.1 400"))
        fuzz::check(settled, "a sign-in that the browser is told failed has failed");
    // The rest of the flow ends with the time limit, which a fake clock reaches at once.
    clock.advance(WebSignIn::timeLimit);
    drainEvents();
}

/// Google's token endpoint refuses every code at once: what is fuzzed is the callback.
ScriptedPeer& tokenEndpoint()
{
    static ScriptedPeer* const peer = [] {
        auto* made = new ScriptedPeer;
        made->on("POST", "/token", ScriptedPeer::Response::json(400, R"({"error": "invalid_grant"})"));
        return made;
    }();
    return *peer;
}

void signInWithGoogle(const QByteArray& request)
{
    FakeClock clock;
    RecordingBrowser browser;
    ServiceSession network{Endpoints{.apiOrigin = QUrl("http://127.0.0.1:9")}, clock, {}};
    auto tokenURL = tokenEndpoint().origin();
    tokenURL.setPath("/token");
    GoogleSignIn google({"client", "", QUrl("https://accounts.example.com/auth"), tokenURL}, browser, network);
    auto task = google.signIn();
    const QUrlQuery page(browser.pages.at(0));
    const auto state = page.queryItemValue("state", QUrl::FullyDecoded).toUtf8();
    const auto port = QUrl(page.queryItemValue("redirect_uri", QUrl::FullyDecoded)).port();

    const auto answer = exchange(quint16(port), requestFor(request, state));
    if (answer.startsWith("HTTP/1.1 200")) {
        fuzz::check(eventually([&] { return task.isReady(); }, 10s), "a received code is redeemed");
        fuzz::check(!failureOf([&] { await(std::move(task)); }).isEmpty(), "a refused code fails the sign-in");
    }
    clock.advance(GoogleSignIn::timeLimit);
    drainEvents();
}

} // namespace
} // namespace vocto

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QCoreApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vocto;
    const QByteArray request(reinterpret_cast<const char*>(data), qsizetype(size));
    checkQueryParsing(QString::fromUtf8(request));
    signInWithTheService(request);
    signInWithGoogle(request);
    return 0;
}
