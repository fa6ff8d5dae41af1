#pragma once

namespace vocto {

/// Makes the engines' worker threads sleep while they wait for work and for each other. Spinning, they kept cores busy
/// after every dictation, and on a machine busy with other work a recognition of 3 s took 35 s instead of 2 s. Their
/// threading library reads its setting as it is loaded, before `main`: the desktop entry and `./run` set it, and a
/// program started any other way starts itself once more with it in place. Call it first thing in `main`; it returns
/// when the setting already holds, when the user chose another, or when the restart fails.
void restartWithSleepingWorkers(char** argv);

} // namespace vocto
