#pragma once

#include "VoctoKit/base/Async.h"
#include "VoctoKit/dictation/VoctoEngine.h"
#include "VoctoLocal/models/ModelManager.h"

#include <QObject>
#include <QtQmlIntegration>

#include <variant>

namespace vocto {

/// One entry of the models page, a speech model, a cleanup model or a spell dictionary, with what can be done with it
/// at this moment: download it, activate it, delete it. Its own state is the action it runs and the failure of the
/// last one; all the rest is read from the model store as it changes. An action goes on when the row is gone, and
/// only its outcome is dropped.
class ModelRowModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The models page makes its rows.")

    Q_PROPERTY(QString name READ name CONSTANT)
    /// The size and the description, or the version and the size, on one line.
    Q_PROPERTY(QString details READ details CONSTANT)
    Q_PROPERTY(bool supportsTones READ supportsTones CONSTANT)
    /// "download", "downloading", "downloaded" or "active".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    /// The completed fraction while it downloads.
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(bool canDownload READ canDownload NOTIFY changed)
    /// False for an entry that is used without being chosen.
    Q_PROPERTY(bool hasActivation READ hasActivation CONSTANT)
    Q_PROPERTY(bool canActivate READ canActivate NOTIFY changed)
    Q_PROPERTY(bool canDelete READ canDelete NOTIFY changed)
    /// Why it cannot be deleted now; empty when it can.
    Q_PROPERTY(QString deleteHelp READ deleteHelp NOTIFY changed)
    /// What the last action of this row failed with, or why the store removed the entry as unusable; empty when
    /// neither happened.
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)

public:
    using Entry = std::variant<SpeechModelInfo, CleanupModelInfo, SpellDictionaryInfo>;

    struct Services {
        ModelManager& models;
        VoctoEngine& engine;
        /// None while spelling is not set up.
        HunspellSpellChecker* spellChecker;
    };

    ModelRowModel(Entry entry, Services services, QObject* parent = nullptr);

    const Entry& entry() const { return m_entry; }
    QString id() const;
    QString name() const;
    QString details() const;
    bool supportsTones() const;
    QString phase() const;
    double progress() const { return m_models.downloadProgress().value(id()); }
    bool canDownload() const { return !m_isDownloading; }
    bool hasActivation() const { return !std::holds_alternative<SpellDictionaryInfo>(m_entry); }
    bool canActivate() const;
    bool canDelete() const { return deleteHelp().isEmpty(); }
    QString deleteHelp() const;
    QString errorMessage() const { return m_errorMessage.isEmpty() ? m_models.refusal(id()) : m_errorMessage; }

    Q_INVOKABLE void download();
    Q_INVOKABLE void activate();
    Q_INVOKABLE void remove();

Q_SIGNALS:
    void changed();

private:
    bool isDownloaded() const;
    bool isActive() const;
    Task<> runDownload();
    Task<> activateSpeechModel(SpeechModelInfo model);
    void removeEntry();
    void setErrorMessage(QString message);

    Entry m_entry;
    ModelManager& m_models;
    VoctoEngine& m_engine;
    HunspellSpellChecker* m_spellChecker;
    bool m_isDownloading = false;
    bool m_isActivating = false;
    QString m_errorMessage;
    Lifetime m_lifetime;
};

} // namespace vocto
