#pragma once

#include "VoctoKit/base/Clock.h"

#include <algorithm>

namespace vocto {

/// The time that a service is granted, beyond the usual limit of its answer, to recognise a recording of this
/// length: twice the recording, so that a long dictation arrives also when recognition runs slower than real time.
inline Duration recognitionAllowance(qint64 recordingDurationMs)
{
    return Duration(2 * std::max<qint64>(0, recordingDurationMs));
}

} // namespace vocto
