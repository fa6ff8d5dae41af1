#include "downloads/SpellDictionaryRoutes.h"

#include "server/Router.h"

#include <QFile>

#include <array>

namespace vocto::local {

namespace {

struct ServedFile {
    const char* path;
    const char* file;
};

/// The web host's names of the Ukrainian dictionary, and the system's.
constexpr std::array servedFiles = {
    ServedFile{"/dicts/uk-LO-6.7.5.aff", "uk_UA.aff"},
    ServedFile{"/dicts/uk-LO-6.7.5.dic", "uk_UA.dic"},
};

Reply serve(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ApiError(404, "dictionary_missing",
            QString("The dictionary %1 is not installed here (Debian's hunspell-uk provides it).").arg(path));
    return {200, "application/octet-stream", file.readAll(), {}};
}

} // namespace

void addSpellDictionaryRoutes(Router& router, const QString& hunspellFolder)
{
    for (const auto& served : servedFiles) {
        router.add(Method::get, served.path, Router::Access::open,
            [path = hunspellFolder + '/' + served.file](const Request&) { return serve(path); });
    }
}

} // namespace vocto::local
