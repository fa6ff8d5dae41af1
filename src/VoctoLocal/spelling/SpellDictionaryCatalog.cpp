#include "VoctoLocal/spelling/SpellDictionaryCatalog.h"

#include "VoctoKit/service/Endpoints.h"

#include <algorithm>

namespace vocto::SpellDictionaryCatalog {

namespace {

QUrl onHost(const QUrl& webHost, const QString& path)
{
    auto host = webHost.toString();
    while (host.endsWith('/'))
        host.chop(1);
    return QUrl(host + path);
}

QUrl processWebHost()
{
    try {
        return Endpoints::current().webHost;
    } catch (const ConfigurationError&) {
        // Nothing of the service works then, and the program says so; the list still names the build's host.
        return Endpoints::defaults().webHost;
    }
}

} // namespace

std::vector<SpellDictionaryInfo> dictionariesOn(const QUrl& webHost)
{
    return {{"uk-LO", QString::fromUtf8("Українська"), Language::ukrainian, 9'131'083,
        onHost(webHost, "/dicts/uk-LO-6.7.5.aff"), onHost(webHost, "/dicts/uk-LO-6.7.5.dic"), "6.7.5"}};
}

const std::vector<SpellDictionaryInfo>& dictionaries()
{
    static const auto list = dictionariesOn(processWebHost());
    return list;
}

std::optional<SpellDictionaryInfo> dictionaryForLanguage(Language language)
{
    if (language == Language::automatic)
        return std::nullopt;
    const auto& list = dictionaries();
    const auto found = std::ranges::find(list, language, &SpellDictionaryInfo::language);
    return found == list.end() ? std::nullopt : std::optional(*found);
}

} // namespace vocto::SpellDictionaryCatalog
