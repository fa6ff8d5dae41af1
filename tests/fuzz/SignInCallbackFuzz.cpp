#include "FuzzInput.h"
#include "VoctoKit/account/LoopbackListener.h"
#include "VoctoKit/account/WebSignIn.h"
#include "support/FakeClock.h"
#include "support/LoopbackBrowser.h"
#include "support/Testing.h"

#include <QCoreApplication>
#include <QUrlQuery>

// What a browser, or anything else on this machine, sends to the port that waits for the sign-in's return. "NONCE" in
// the input stands for the sign-in's own nonce, so that the fuzzer can reach the answers that pass the state check.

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

void signIn(const QByteArray& request)
{
    FakeClock clock;
    RecordingBrowser browser;
    WebSignIn signIn{QUrl("https://api.example.com"), browser, clock};
    auto task = signIn.signInWithApple("DEVICE");
    const auto state = QUrlQuery(browser.pages.at(0)).queryItemValue("state", QUrl::FullyDecoded).split(':');
    const auto nonce = state.value(0).toUtf8();
    const auto port = state.value(1).toUShort();

    auto sent = request;
    sent.replace("NONCE", nonce);
    // A browser sends its request line at once; a connection that never ends one waits for it.
    if (!sent.contains("\r\n"))
        sent += "\r\n";
    const auto answer = exchange(port, sent);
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
    signIn(request);
    return 0;
}
