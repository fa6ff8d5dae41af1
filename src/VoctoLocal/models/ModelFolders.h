#pragma once

#include <QString>

namespace vocto {

/// Where the downloaded models live, below the Vocto data folder.
struct ModelFolders {
    QString base;
    QString whisper;
    QString cleanup;
    QString spellDictionaries;

    /// The Vocto data folder when `base` is empty.
    static ModelFolders at(const QString& base = {});

    /// Creates the three folders; one that cannot be created just holds no models.
    void create() const;

    /// The folder of a speech model downloaded from a hub repository: "models/<repository>/<id>".
    QString speechModelFolder(const QString& repository, const QString& id) const;
    QString cleanupModelFile(const QString& id) const;
    QString spellAffixFile(const QString& id) const;
    QString spellWordFile(const QString& id) const;
};

} // namespace vocto
