#pragma once

#include "VoctoKit/data/Records.h"

#include <vector>

namespace vocto {

/// The running figures of the home page, computed afresh from the whole history.
struct HomeFigures {
    int totalWords = 0;
    /// Over the dictations whose length is known; 0 when none is.
    int averageWPM = 0;
    int transcriptionCount = 0;

    bool operator==(const HomeFigures&) const = default;

    static HomeFigures of(const std::vector<Transcription>& history);
};

} // namespace vocto
