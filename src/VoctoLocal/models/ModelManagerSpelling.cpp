#include "VoctoKit/base/Log.h"
#include "VoctoLocal/models/ConfinedRemoval.h"
#include "VoctoLocal/models/ModelManager.h"
#include "VoctoLocal/models/ModelVerification.h"

#include <QFile>

#include <algorithm>

namespace vocto {

namespace {

const Logger log("model-manager");

} // namespace

QStringList ModelManager::spellDictionaryIds() const
{
    QStringList ids;
    for (const auto& dictionary : m_catalogs.spellDictionaries)
        ids.append(dictionary.id);
    return ids;
}

std::optional<SpellDictionaryFiles> ModelManager::spellDictionaryFiles(Language language) const
{
    const auto& catalog = m_catalogs.spellDictionaries;
    const auto dictionary = std::ranges::find(catalog, language, &SpellDictionaryInfo::language);
    if (language == Language::automatic || dictionary == catalog.end())
        return std::nullopt;
    const auto paths = spellDictionaryPaths(dictionary->id);
    if (!paths)
        return std::nullopt;
    return SpellDictionaryFiles{dictionary->id, paths->first, paths->second};
}

Task<void> ModelManager::downloadSpellDictionary(SpellDictionaryInfo info)
{
    if (isSpellDictionaryDownloaded(info.id))
        co_return;
    // The entry stays at nothing done until both files are in: dictionaries are small.
    beginDownload(info.id);
    const auto affixFile = m_folders.spellAffixFile(info.id);
    const auto wordFile = m_folders.spellWordFile(info.id);
    try {
        co_await fetchSpellDictionaryFile(
            info.affURL, affixFile, info.id, ModelVerification::SpellFile::affix, info.sizeBytes);
        co_await fetchSpellDictionaryFile(
            info.dicURL, wordFile, info.id, ModelVerification::SpellFile::wordList, info.sizeBytes);
    } catch (const std::exception&) {
        endDownload(info.id);
        QFile::remove(affixFile);
        QFile::remove(wordFile);
        throw;
    }
    endDownload(info.id);
    m_downloadedSpellDictionaries.insert(info.id);
    log.info("Downloaded spell dictionary: {}", info.id);
    Q_EMIT changed();
}

Task<void> ModelManager::fetchSpellDictionaryFile(
    QUrl from, QString destination, QString progressKey, ModelVerification::SpellFile kind, qint64 catalogueSize)
{
    // The catalogue gives the size of both files together.
    co_await downloadWithProgress(
        from, progressKey, destination, catalogueSize,
        [name = from.fileName(), kind](
            const QString& path) { ModelVerification::verifySpellDictionaryFile(path, name, kind); },
        Reports::none);
}

void ModelManager::refuseSpellDictionary(const QString& id, const QString& reason)
{
    if (!isSpellDictionaryDownloaded(id))
        return;
    try {
        deleteSpellDictionary(id);
    } catch (const std::exception& error) {
        log.error("The refused spell dictionary {} could not be removed: {}", id, error);
        m_downloadedSpellDictionaries.remove(id);
    }
    recordRefusal(id, "spell dictionary", reason);
    Q_EMIT changed();
}

void ModelManager::deleteSpellDictionary(const QString& id)
{
    ConfinedRemoval::remove(m_folders.spellDictionaries, m_folders.spellAffixFile(id));
    ConfinedRemoval::remove(m_folders.spellDictionaries, m_folders.spellWordFile(id));
    m_downloadedSpellDictionaries.remove(id);
    Q_EMIT changed();
}

} // namespace vocto
