#pragma once

#include <QStringList>

namespace vocto {

/// Every keyring account that the program reads. The keyring is read once at start, so an account missing here reads
/// as nothing stored until it is written again.
QStringList keychainAccounts();

} // namespace vocto
