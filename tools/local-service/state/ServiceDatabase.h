#pragma once

#include "VoctoKit/data/Database.h"

namespace vocto::local {

/// Opens, or creates, the service's one SQLite file in `folder` (readable by this user only) and brings its tables
/// up to date.
Database openServiceDatabase(const QString& folder);

} // namespace vocto::local
