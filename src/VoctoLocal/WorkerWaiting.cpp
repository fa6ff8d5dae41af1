#include "VoctoLocal/WorkerWaiting.h"

#include <cstdlib>

#include <unistd.h>

namespace vocto {

void restartWithSleepingWorkers(char** argv)
{
    if (std::getenv("OMP_WAIT_POLICY"))
        return;
    setenv("OMP_WAIT_POLICY", "PASSIVE", 1);
    execv("/proc/self/exe", argv);
}

} // namespace vocto
