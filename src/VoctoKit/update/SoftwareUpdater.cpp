#include "VoctoKit/update/SoftwareUpdater.h"

#include "VoctoKit/data/ResourceBundle.h"

#include "VoctoKit/base/Json.h"
#include "VoctoKit/base/Log.h"
#include "VoctoKit/service/ServiceSession.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QVersionNumber>

namespace vocto {

namespace {
const Logger logger{"UpdateChecker"};
}

SoftwareUpdater::SoftwareUpdater(ServiceSession& network, Clock& clock, QUrl feed, QString runningVersion)
    : m_network(network)
    , m_clock(clock)
    , m_feed(std::move(feed))
    , m_runningVersion(std::move(runningVersion))
{
}

void SoftwareUpdater::start()
{
    if (m_feed.isEmpty())
        return;
    detach(m_lifetime.guard(checkInBackground()));
    m_timer = m_clock.every(interval, [this] { detach(m_lifetime.guard(checkInBackground())); });
}

void SoftwareUpdater::checkForUpdates()
{
    detach(m_lifetime.guard(checkForUser()));
}

Task<> SoftwareUpdater::checkForUser()
{
    m_lastCheck = co_await check();
    Q_EMIT userCheckFinished();
}

Task<> SoftwareUpdater::checkInBackground()
{
    m_lastCheck = co_await check();
    if (m_lastCheck->outcome == Outcome::couldNotCheck)
        logger.info("Could not check for updates: {}", m_lastCheck->problem);
    if (m_lastCheck->outcome == Outcome::updateAvailable && m_lastCheck->version != m_toldVersion) {
        m_toldVersion = m_lastCheck->version;
        Q_EMIT updateFound();
    }
}

Task<SoftwareUpdater::Check> SoftwareUpdater::check()
{
    if (m_feed.isEmpty())
        co_return Check{.problem = ResourceBundle::localized(
                            "This build has no update feed: your package manager tells you of new versions."),
            .worthRetrying = false};
    try {
        const auto answer = co_await m_network.send({.url = m_feed});
        if (answer.status != 200)
            co_return Check{
                .problem = ResourceBundle::localized("The update feed answered with status %1.").arg(answer.status)};
        co_return read(answer.body);
    } catch (const std::exception& error) {
        co_return Check{.problem = messageOf(error)};
    }
}

SoftwareUpdater::Check SoftwareUpdater::read(const QByteArray& body) const
{
    const auto document = QJsonDocument::fromJson(body).object();
    const auto version = QVersionNumber::fromString(document.value("version").toString());
    const QUrl url(document.value("url").toString(), QUrl::StrictMode);
    if (version.isNull())
        return {.problem = ResourceBundle::localized("The update feed names no version.")};
    if (QVersionNumber::compare(version, QVersionNumber::fromString(m_runningVersion)) <= 0)
        return {.outcome = Outcome::upToDate};
    // The address is opened in the browser at the user's word: only a web page will do.
    if (!url.isValid() || url.scheme() != "https")
        return {.problem = ResourceBundle::localized("The update feed gives no HTTPS address for version %1.")
                    .arg(version.toString())};
    return {.outcome = Outcome::updateAvailable, .version = version.toString(), .url = url};
}

} // namespace vocto
