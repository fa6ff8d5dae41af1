#pragma once

namespace vocto {

/// Makes the engines' worker threads sleep while they wait for each other instead of spinning, which would keep cores
/// busy after every dictation and starve the rest of a loaded machine. Their threading library reads its settings
/// when it is loaded, before `main`, so this starts the program once more with the setting in place. Call it first
/// thing in `main`; it returns when the setting already holds, when the user chose another, or when the restart fails.
void restartWithSleepingWorkers(char** argv);

} // namespace vocto
