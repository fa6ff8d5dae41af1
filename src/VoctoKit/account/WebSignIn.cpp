#include "VoctoKit/account/WebSignIn.h"

#include "VoctoKit/account/LoopbackListener.h"
#include "VoctoKit/base/Identifiers.h"
#include "VoctoKit/base/Log.h"
#include "VoctoKit/base/Text.h"

#include <QPointer>
#include <QUrlQuery>

namespace vocto {

namespace {

const Logger logger{"auth"};

QString describe(WebSignInError::Reason reason)
{
    switch (reason) {
    case WebSignInError::Reason::cancelled:
        return "Sign-in was cancelled";
    case WebSignInError::Reason::noPort:
        return "Failed to start local server";
    case WebSignInError::Reason::timeout:
        return "Sign-in timed out";
    case WebSignInError::Reason::invalidCallback:
        break;
    }
    return "Invalid callback from server";
}

QByteArray page(const QByteArray& status, const QByteArray& body)
{
    return "HTTP/1.1 " + status + "\r\nContent-Type: text/html\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\nConnection: close\r\n\r\n" + body;
}

const QByteArray notFound = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
const QByteArray successPage = page("200 OK",
    "<html><body><h2>Sign-in successful!</h2><p>You can close this tab.</p><script>window.close()</script></body>"
    "</html>");
const QByteArray failurePage =
    page("400 Bad Request", "<html><body><h2>Sign-in failed</h2><p>Invalid callback state.</p></body></html>");

/// The text itself when an escape is malformed or the bytes are no UTF-8.
QString percentDecoded(const QString& text)
{
    static const QRegularExpression malformed("%(?![0-9A-Fa-f]{2})");
    if (text.contains(malformed))
        return text;
    return text::fromUtf8(QByteArray::fromPercentEncoding(text.toUtf8())).value_or(text);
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
            return notFound;
        const auto start = text->indexOf("/callback?") + qsizetype(std::strlen("/callback?"));
        const auto end = text->indexOf(' ', start);
        if (end < 0)
            return std::nullopt;
        const auto query = WebSignIn::parseQueryString(text->mid(start, end - start));
        if (!query.value("state").contains(nonce)) {
            logger.warning("A sign-in callback came with a state that is not ours");
            fail(WebSignInError::Reason::invalidCallback);
            return failurePage;
        }
        if (!query.contains("session_token") || !query.contains("expires_at")) {
            // Telling the browser that it worked would leave the user waiting for nothing.
            logger.warning("A sign-in callback came without a session");
            fail(WebSignInError::Reason::invalidCallback);
            return failurePage;
        }
        succeed({query.value("session_token"), query.value("expires_at")});
        return successPage;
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
    auto* listener = new LoopbackListener([flow](const QByteArray& request) { return flow->answer(request); });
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
    m_browser.open(start);
    co_return co_await flow->outcome.task();
}

QMap<QString, QString> WebSignIn::parseQueryString(const QString& query)
{
    QMap<QString, QString> pairs;
    for (const auto& piece : query.split('&', Qt::SkipEmptyParts)) {
        const auto separator = piece.indexOf('=');
        if (separator <= 0 || separator == piece.size() - 1)
            continue;
        pairs.insert(percentDecoded(piece.left(separator)), percentDecoded(piece.mid(separator + 1)));
    }
    return pairs;
}

} // namespace vocto
