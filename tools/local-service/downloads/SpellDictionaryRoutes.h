#pragma once

#include <QString>

namespace vocto::local {

class Router;

/// The spelling dictionary that the application downloads from its web host, served from the system's hunspell
/// dictionaries, so that spell checking works against this service too.
void addSpellDictionaryRoutes(Router& router, const QString& hunspellFolder);

} // namespace vocto::local
