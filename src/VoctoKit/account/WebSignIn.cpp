#include "VoctoKit/account/WebSignIn.h"

#include "VoctoKit/account/LoopbackListener.h"
#include "VoctoKit/base/Identifiers.h"
#include "VoctoKit/base/Log.h"
#include "VoctoKit/base/Text.h"
#include "VoctoKit/data/ResourceBundle.h"

#include <QPointer>
#include <QUrlQuery>

namespace vocto {

namespace {

const Logger logger{"auth"};

QString describe(WebSignInError::Reason reason)
{
    switch (reason) {
    case WebSignInError::Reason::cancelled:
        return ResourceBundle::localized("Sign-in was cancelled");
    case WebSignInError::Reason::noPort:
        return ResourceBundle::localized("Failed to start local server");
    case WebSignInError::Reason::timeout:
        return ResourceBundle::localized("Sign-in timed out");
    case WebSignInError::Reason::noBrowser:
        return ResourceBundle::localized(
            "No web browser could be opened for the sign-in. Set up a default browser and try again.");
    case WebSignInError::Reason::invalidCallback:
        break;
    }
    return ResourceBundle::localized("Invalid callback from server");
}

// Made for each answer, in the language that the interface has then.
QByteArray successPage()
{
    return LoopbackListener::messagePage("200 OK", ResourceBundle::localized("Sign-in successful!"),
        ResourceBundle::localized("You can close this tab and return to Vocto."), true);
}

QByteArray failurePage()
{
    return LoopbackListener::messagePage("400 Bad Request", ResourceBundle::localized("Sign-in failed"),
        ResourceBundle::localized("You can close this tab and try again."));
}

/// One sign-in, shared by the listener's answers and the time limit. The first outcome wins.
struct Flow {
    QString nonce = uuidString(QUuid::createUuid());
    Promise<WebSession> outcome;
    QPointer<LoopbackListener> listener;
    Timer deadline;

    void finish()
    {
        deadline.reset();
        if (listener)
            listener->finish();
    }

    void succeed(WebSession session)
    {
        if (!outcome.isSettled()) {
            finish();
            outcome.resolve(std::move(session));
        }
    }

    void fail(WebSignInError::Reason reason)
    {
        if (!outcome.isSettled()) {
            finish();
            outcome.reject(WebSignInError(reason));
        }
    }

    std::optional<QByteArray> answer(const QByteArray& request)
    {
        const auto text = text::fromUtf8(request);
        if (!text)
            return std::nullopt;
        if (!text->contains("GET /callback?"))
            return LoopbackListener::notFound;
        const auto callback = LoopbackListener::queryOf(*text, "/callback");
        if (!callback)
            return std::nullopt;
        const auto query = parseQueryString(*callback);
        if (!query.value("state").contains(nonce)) {
            logger.warning("A sign-in callback came with a state that is not ours");
            fail(WebSignInError::Reason::invalidCallback);
            return failurePage();
        }
        if (!query.contains("session_token") || !query.contains("expires_at")) {
            // Telling the browser that it worked would leave the user waiting for nothing.
            logger.warning("A sign-in callback came without a session");
            fail(WebSignInError::Reason::invalidCallback);
            return failurePage();
        }
        succeed({query.value("session_token"), query.value("expires_at")});
        return successPage();
    }
};

} // namespace

WebSignInError::WebSignInError(Reason reason)
    : Error(describe(reason))
    , m_reason(reason)
{
}

WebSignIn::WebSignIn(QUrl apiOrigin, Browser& browser, Clock& clock)
    : m_apiOrigin(std::move(apiOrigin))
    , m_browser(browser)
    , m_clock(clock)
{
}

Task<WebSession> WebSignIn::signInWithApple(QString deviceID)
{
    const auto flow = std::make_shared<Flow>();
    // The listener outlives this call until the connections it accepted have had their answers.
    auto* listener = new LoopbackListener([flow](const QByteArray& request) { return flow->answer(request); }, m_clock);
    flow->listener = listener;
    if (!listener->listen()) {
        logger.error("The sign-in listener could not start");
        flow->fail(WebSignInError::Reason::noPort);
        co_return co_await flow->outcome.task();
    }
    flow->deadline = m_clock.after(timeLimit, [weak = std::weak_ptr(flow)] {
        if (const auto flow = weak.lock())
            flow->fail(WebSignInError::Reason::timeout);
    });

    QUrl start = m_apiOrigin;
    start.setPath(startPath);
    QUrlQuery query;
    query.addQueryItem("provider", "apple");
    query.addQueryItem("state", QString("%1:%2:%3").arg(flow->nonce).arg(listener->port()).arg(deviceID));
    start.setQuery(query);
    // Without a browser nobody will ever answer: that is said at once, not at the time limit.
    m_browser.open(start, [weak = std::weak_ptr(flow)] {
        if (const auto flow = weak.lock())
            flow->fail(WebSignInError::Reason::noBrowser);
    });
    co_return co_await flow->outcome.task();
}

} // namespace vocto
