#pragma once

namespace vocto {

/// The processor's physical cores, hyper-threads counted once. The engines run fastest on one thread a core.
int physicalCoreCount();

} // namespace vocto
