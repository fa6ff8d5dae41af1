#pragma once

#include "VoctoKit/account/AuthManager.h"
#include "VoctoKit/data/ToneDefinition.h"

#include <QObject>
#include <QtQmlIntegration>

namespace vocto {

class ServiceSession;

/// The service's list of tones to rewrite dictated text in, and the one the user chose. The choice lives in the
/// settings, where the engine reads it. The list may change on the service at any time, so views reload it when
/// they are shown; a failed reload keeps what was shown.
class ToneCatalog final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application holds the one tone catalog.")

    Q_PROPERTY(QStringList toneIDs READ toneIDs NOTIFY tonesChanged)
    Q_PROPERTY(QStringList toneNames READ toneNames NOTIFY tonesChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY loadFailedChanged)
    Q_PROPERTY(QString currentToneID READ currentToneID WRITE setCurrentToneID NOTIFY currentToneIDChanged)
    /// The chosen tone's name; empty when the chosen tone is not in the list.
    Q_PROPERTY(QString currentToneName READ currentToneName NOTIFY currentToneNameChanged)
    /// The chosen tone's place in the list; -1 when it is not in the list.
    Q_PROPERTY(int currentToneIndex READ currentToneIndex NOTIFY currentToneNameChanged)

public:
    ToneCatalog(AuthManager& auth, SettingsManager& settings, ServiceSession& network);

    const std::vector<ToneDefinition>& tones() const { return m_tones; }
    bool isLoading() const { return m_isLoading; }
    bool loadFailed() const { return m_loadFailed; }
    const QString& currentToneID() const { return m_currentToneID; }
    /// A changed choice is stored at once.
    void setCurrentToneID(const QString& id);

    QStringList toneIDs() const;
    QStringList toneNames() const;
    QString currentToneName() const;
    int currentToneIndex() const;

    /// Asks the service for the list. A call while one runs adds nothing. Never fails: a failure only counts when
    /// there is nothing to show.
    Task<> load();
    Q_INVOKABLE void reload() { detach(load()); }

Q_SIGNALS:
    void tonesChanged();
    void isLoadingChanged();
    void loadFailedChanged();
    void currentToneIDChanged();
    void currentToneNameChanged();

private:
    void setTones(std::vector<ToneDefinition> tones);
    void setLoading(bool loading);
    void setLoadFailed(bool failed);

    AuthManager& m_auth;
    SettingsManager& m_settings;
    ServiceSession& m_network;
    std::vector<ToneDefinition> m_tones;
    bool m_isLoading = false;
    bool m_loadFailed = false;
    QString m_currentToneID;
    Lifetime m_lifetime;
};

} // namespace vocto
