#include "VoctoLocal/spelling/HunspellHandle.h"

#include "HunspellBridge/HunspellBridge.h"
#include "VoctoKit/base/Log.h"
#include "VoctoLocal/spelling/SpellDictionaryFile.h"

#include <QFile>
#include <QFileInfo>

namespace vocto {
namespace {

const Logger logger("hunspell-handle");

} // namespace

std::shared_ptr<HunspellHandle> HunspellHandle::open(
    const QString& affixPath, const QString& dictionaryPath, QString* refusal)
{
    // Hunspell opens missing files without complaint, as an empty dictionary.
    if (!QFileInfo(affixPath).isFile() || !QFileInfo(dictionaryPath).isFile()) {
        logger.error("Hunspell files missing: aff={}, dic={}", affixPath, dictionaryPath);
        return nullptr;
    }
    for (const auto& [path, kind] : {std::pair{affixPath, SpellDictionaryFile::Kind::affix},
             std::pair{dictionaryPath, SpellDictionaryFile::Kind::wordList}}) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            logger.error("Hunspell file unreadable: {}: {}", path, file.errorString());
            return nullptr;
        }
        if (const auto fault = SpellDictionaryFile::fault(file, kind)) {
            logger.error("Refused the spelling dictionary {}: {}", path, *fault);
            if (refusal)
                *refusal = QString("The file %1 cannot be used: %2.").arg(QFileInfo(path).fileName(), *fault);
            return nullptr;
        }
    }
    VoctoHunspell* hunspell =
        vocto_hunspell_create(QFile::encodeName(affixPath).constData(), QFile::encodeName(dictionaryPath).constData());
    if (!hunspell) {
        logger.error("vocto_hunspell_create failed for {}", dictionaryPath);
        return nullptr;
    }
    return std::shared_ptr<HunspellHandle>(new HunspellHandle(hunspell));
}

HunspellHandle::~HunspellHandle()
{
    vocto_hunspell_destroy(m_hunspell);
}

bool HunspellHandle::spell(const QString& word) const
{
    return vocto_hunspell_spell(m_hunspell, word.toUtf8().constData()) == 1;
}

QStringList HunspellHandle::suggest(const QString& word, int maximum) const
{
    char** list = nullptr;
    const int32_t count = vocto_hunspell_suggest(m_hunspell, word.toUtf8().constData(), &list, maximum);
    QStringList suggestions;
    if (count <= 0 || !list)
        return suggestions;
    for (int32_t index = 0; index < count; ++index) {
        if (list[index])
            suggestions.append(QString::fromUtf8(list[index]));
    }
    vocto_hunspell_free_list(list, count);
    return suggestions;
}

void HunspellHandle::addPersonalWord(const QString& word)
{
    if (spell(word))
        return;
    vocto_hunspell_add(m_hunspell, word.toUtf8().constData());
    m_addedWords.insert(word);
}

void HunspellHandle::removePersonalWord(const QString& word)
{
    if (m_addedWords.erase(word) > 0)
        vocto_hunspell_remove(m_hunspell, word.toUtf8().constData());
}

} // namespace vocto
