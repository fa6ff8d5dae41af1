#include "FuzzInput.h"

#include <cstdio>
#include <cstdlib>

namespace vocto::fuzz {

void check(bool holds, const char* property)
{
    if (holds)
        return;
    std::fprintf(stderr, "property failed: %s\n", property);
    std::abort();
}

} // namespace vocto::fuzz
