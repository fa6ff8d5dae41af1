#include "VoctoLocal/models/ModelFolders.h"

#include "VoctoKit/base/Files.h"
#include "VoctoKit/base/Log.h"
#include "VoctoKit/data/StorageLocation.h"

#include <QDir>

namespace vocto {

ModelFolders ModelFolders::at(const QString& base)
{
    const QString root = QDir::cleanPath(base.isEmpty() ? StorageLocation::directory() : base);
    return {root, root + "/whisper-models", root + "/cleanup-models", root + "/spell-dicts"};
}

void ModelFolders::create() const
{
    static const Logger log("model-manager");
    for (const auto& folder : {whisper, cleanup, spellDictionaries}) {
        try {
            files::createDirectory(folder);
        } catch (const FileError& error) {
            log.warning("{}", messageOf(error));
        }
    }
}

QString ModelFolders::speechModelFolder(const QString& repository, const QString& id) const
{
    return whisper + "/models/" + repository + '/' + id;
}

QString ModelFolders::cleanupModelFile(const QString& id) const
{
    return cleanup + '/' + id + ".gguf";
}

QString ModelFolders::spellAffixFile(const QString& id) const
{
    return spellDictionaries + '/' + id + ".aff";
}

QString ModelFolders::spellWordFile(const QString& id) const
{
    return spellDictionaries + '/' + id + ".dic";
}

} // namespace vocto
