#pragma once

#include <QString>

#include <optional>

namespace vocto::local {

/// The release that clients are told about: "update.json" in the data folder, {"version": ..., "url": ...}, written
/// by whoever runs the service. Read at each handshake, so that a change needs no restart.
class UpdateNotice {
public:
    struct Release {
        QString version;
        QString url;
    };

    explicit UpdateNotice(QString path);

    /// The release, when it is newer than the client's version.
    std::optional<Release> newerThan(const QString& clientVersion) const;

private:
    QString m_path;
};

} // namespace vocto::local
