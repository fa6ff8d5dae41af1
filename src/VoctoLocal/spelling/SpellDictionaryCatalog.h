#pragma once

#include "VoctoKit/base/Json.h"
#include "VoctoKit/data/Language.h"

#include <QUrl>

#include <optional>
#include <vector>

namespace vocto {

/// A hunspell dictionary that can be downloaded: an affix file and a word list, stored as `id` with ".aff" and
/// ".dic".
struct SpellDictionaryInfo {
    QString id;
    QString name;
    Language language = Language::automatic;
    qint64 sizeBytes = 0;
    QUrl affURL;
    QUrl dicURL;
    QString version;

    bool operator==(const SpellDictionaryInfo&) const = default;

    static constexpr auto jsonFields()
    {
        return std::tuple{json::Field{"id", &SpellDictionaryInfo::id}, json::Field{"name", &SpellDictionaryInfo::name},
            json::Field{"language", &SpellDictionaryInfo::language},
            json::Field{"sizeBytes", &SpellDictionaryInfo::sizeBytes},
            json::Field{"affURL", &SpellDictionaryInfo::affURL}, json::Field{"dicURL", &SpellDictionaryInfo::dicURL},
            json::Field{"version", &SpellDictionaryInfo::version}};
    }
};

/// The dictionaries that can be downloaded, from the service's web host. The list is built in.
namespace SpellDictionaryCatalog {

/// The process's list, on the web host of its endpoints.
const std::vector<SpellDictionaryInfo>& dictionaries();
/// The same list on another web host.
std::vector<SpellDictionaryInfo> dictionariesOn(const QUrl& webHost);

/// The first dictionary of the list for the language; none for the automatic choice.
std::optional<SpellDictionaryInfo> dictionaryForLanguage(Language language);

} // namespace SpellDictionaryCatalog

} // namespace vocto
