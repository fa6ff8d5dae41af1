#pragma once

#include "auth/Sessions.h"

#include "VoctoKit/base/Clock.h"
#include "VoctoKit/data/Database.h"

#include <QJsonObject>

namespace vocto::local {

class Router;

/// The one local account: its profile and the devices that signed in to it.
class Account {
public:
    /// The provider that the profile names.
    static constexpr auto provider = "local";

    Account(Database& database, Sessions& sessions, const Clock& clock);

    /// The device's number, registering it on its first sign-in.
    qint64 registerDevice(const QString& deviceID);
    /// Notes the device's activity and, when the device tells it, its platform.
    void noteActivity(qint64 device, const QString& platform = {});

    QJsonObject profile() const;
    void rename(const QString& firstName, const QString& lastName);
    QJsonObject devices(const Caller& caller) const;
    /// Signs the device out; false when there is no such device.
    bool removeDevice(qint64 device);
    /// Every record of the account, and every session.
    void erase();

    void addRoutes(Router& router);

private:
    Database& m_database;
    Sessions& m_sessions;
    const Clock& m_clock;
};

} // namespace vocto::local
