#include "auth/BrowserSignIn.h"

#include "auth/SignInPages.h"
#include "server/Router.h"

#include "VoctoKit/base/SocketOwner.h"

#include "VoctoKit/base/Json.h"

#include <QRandomGenerator>
#include <QUrl>

#include <unistd.h>

namespace vocto::local {

namespace {

constexpr qsizetype longestState = 1024;

QString randomKey()
{
    QByteArray bytes(16, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return QString::fromLatin1(bytes.toHex());
}

/// Browsers send forms with spaces as "+".
QUrlQuery formFields(const QByteArray& body)
{
    auto text = QString::fromUtf8(body);
    text.replace('+', ' ');
    return QUrlQuery(text);
}

QByteArray queryPair(const char* name, const QString& value)
{
    return QByteArray(name) + '=' + QUrl::toPercentEncoding(value);
}

PageLanguage languageOf(const Request& request)
{
    return pageLanguage(request.header("Accept-Language").value_or(""));
}

/// A page that says why, in the browser's language.
Reply problem(const Request& request, int status, const char* english, const char* ukrainian)
{
    const auto language = languageOf(request);
    return Reply::html(
        problemPage(language, QString::fromUtf8(language == PageLanguage::ukrainian ? ukrainian : english)), status);
}

/// The token goes only to a listener of the user who runs this service, and only while it waits: a sign-in link can
/// name any port, and any user of the machine can listen on one.
std::optional<Reply> refusalOfListener(const Request& request, quint16 port)
{
    try {
        if (tcpListenerOwner({QHostAddress(QHostAddress::LocalHost), port}) == getuid())
            return std::nullopt;
    } catch (const SocketOwnerError&) {
        return problem(request, 503, "This computer is too busy to check the sign-in. Try again in a moment.",
            "Цей комп’ютер зараз надто зайнятий, щоб перевірити вхід. Спробуйте ще раз за мить.");
    }
    return problem(request, 409, "Vocto is not waiting for this sign-in. Start the sign-in again from Vocto.",
        "Vocto не очікує цього входу. Почніть вхід знову у Vocto.");
}

} // namespace

std::optional<SignInState> SignInState::parse(const QString& text)
{
    if (text.isEmpty() || text.size() > longestState
        || std::ranges::any_of(text, [](QChar character) { return character.category() == QChar::Other_Control; }))
        return std::nullopt;
    const auto parts = text.split(':');
    if (parts.size() < 3 || parts[0].isEmpty())
        return std::nullopt;
    bool valid = false;
    const auto port = parts[1].toUInt(&valid);
    if (!valid || port == 0 || port > 65535 || !parts[1].front().isDigit())
        return std::nullopt;
    return SignInState{text, static_cast<quint16>(port), parts.mid(2).join(':')};
}

BrowserSignIn::BrowserSignIn(Account& account, Sessions& sessions, const Clock& clock, QString dataFolder)
    : m_account(account)
    , m_sessions(sessions)
    , m_clock(clock)
    , m_dataFolder(std::move(dataFolder))
{
}

void BrowserSignIn::addRoutes(Router& router)
{
    using enum Router::Access;
    router.add(Method::get, "/v1/auth/desktop/start", open, [this](const Request& request) { return start(request); });
    router.add(
        Method::post, "/v1/auth/desktop/confirm", open, [this](const Request& request) { return confirm(request); });
    // An identity token from another provider cannot be checked here, so it signs nobody in.
    for (const auto* path : {"/v1/auth/google", "/v1/auth/apple"})
        router.add(Method::post, path, open, [](const Request&) -> Reply {
            throw ApiError(501, "provider_unsupported",
                "The local service signs in through the browser only; it cannot check identity tokens of other "
                "providers.");
        });
}

Reply BrowserSignIn::start(const Request& request)
{
    const auto state = SignInState::parse(request.query.queryItemValue("state", QUrl::FullyDecoded));
    if (!state)
        return problem(request, 400, "This sign-in link is not valid. Start the sign-in again from Vocto.",
            "Це посилання для входу недійсне. Почніть вхід знову у Vocto.");
    if (auto refusal = refusalOfListener(request, state->port))
        return std::move(*refusal);
    const auto now = m_clock.monotonic();
    // A page opened again for the same sign-in takes the place of the one before; past the limit the oldest page
    // goes, so that pages opened by the dozen cannot keep the user's own from being served.
    m_pages.removeIf([&](const auto& page) {
        return now - page.value().openedAt >= pageLifetime || page.value().state.text == state->text;
    });
    while (m_pages.size() >= mostOpenPages)
        m_pages.erase(std::ranges::min_element(m_pages, {}, [](const Page& page) { return page.openedAt; }));
    const auto formKey = randomKey();
    m_pages.insert(formKey, {*state, now});
    return Reply::html(confirmationPage(languageOf(request), state->text, formKey, m_dataFolder));
}

std::optional<SignInState> BrowserSignIn::takePage(const QString& formKey)
{
    const auto page = m_pages.find(formKey);
    if (page == m_pages.end())
        return std::nullopt;
    const auto state = page->state;
    const bool fresh = m_clock.monotonic() - page->openedAt < pageLifetime;
    m_pages.erase(page);
    return fresh ? std::optional(state) : std::nullopt;
}

Reply BrowserSignIn::confirm(const Request& request)
{
    const auto fields = formFields(request.body);
    // Only the page itself may confirm: another site's form has no key, and its Origin gives it away.
    const auto origin = request.header("Origin");
    const auto expected = request.header("Host").value_or("");
    if (origin && *origin != "http://" + expected)
        return problem(request, 403, "This sign-in was not confirmed on the sign-in page.",
            "Цей вхід не підтверджено на сторінці входу.");
    const auto state = takePage(fields.queryItemValue("form", QUrl::FullyDecoded));
    if (!state)
        return problem(request, 400, "This sign-in page has expired. Start the sign-in again from Vocto.",
            "Термін дії цієї сторінки входу минув. Почніть вхід знову у Vocto.");
    if (auto refusal = refusalOfListener(request, state->port))
        return std::move(*refusal);
    const auto session = m_sessions.issue(m_account.registerDevice(state->deviceID));
    // The token goes only to the application's listener on this machine, never to a host that the state could name.
    QUrl callback;
    callback.setScheme("http");
    callback.setHost("127.0.0.1");
    callback.setPort(state->port);
    callback.setPath("/callback");
    callback.setQuery(queryPair("state", state->text) + '&' + queryPair("session_token", session.token) + '&'
            + queryPair("expires_at", json::toValue(session.expiresAt).toString()),
        QUrl::StrictMode);
    return Reply::redirect(callback);
}

} // namespace vocto::local
