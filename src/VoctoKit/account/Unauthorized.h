#pragma once

#include "VoctoKit/service/VoctoError.h"

namespace vocto {

/// Whether the service refused the session token.
inline bool isUnauthorized(const std::exception& error)
{
    const auto* failure = dynamic_cast<const VoctoError*>(&error);
    return failure && failure->kind() == VoctoError::Case::unauthorized;
}

} // namespace vocto
