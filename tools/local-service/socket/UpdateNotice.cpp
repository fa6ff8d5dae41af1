#include "socket/UpdateNotice.h"

#include "VoctoKit/base/Files.h"
#include "VoctoKit/base/Json.h"
#include "VoctoKit/base/Log.h"

#include <QVersionNumber>

namespace vocto::local {

namespace {

const Logger log("local-service");

struct Announcement {
    QString version;
    QString url;

    static constexpr auto jsonFields()
    {
        return std::tuple{json::Field{"version", &Announcement::version}, json::Field{"url", &Announcement::url}};
    }
};

} // namespace

UpdateNotice::UpdateNotice(QString path)
    : m_path(std::move(path))
{
}

std::optional<UpdateNotice::Release> UpdateNotice::newerThan(const QString& clientVersion) const
{
    const auto contents = files::read(m_path);
    if (!contents)
        return std::nullopt;
    const auto announcement = json::tryDecode<Announcement>(*contents);
    if (!announcement) {
        log.warning("Ignoring {}: it does not hold a version and a link", m_path);
        return std::nullopt;
    }
    const auto client = QVersionNumber::fromString(clientVersion);
    const auto latest = QVersionNumber::fromString(announcement->version);
    if (client.isNull() || latest.isNull() || latest <= client)
        return std::nullopt;
    return Release{announcement->version, announcement->url};
}

} // namespace vocto::local
