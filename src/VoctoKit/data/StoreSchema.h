#pragma once

#include "VoctoKit/data/Database.h"

namespace vocto {

/// The store has a layout that adding tables and columns cannot make ours.
class IncompatibleSchema : public Error {
public:
    using Error::Error;
};

/// Adds the tables and columns that the store lacks, keeping its rows; or changes nothing and throws.
void upgradeSchema(Database& database);

} // namespace vocto
