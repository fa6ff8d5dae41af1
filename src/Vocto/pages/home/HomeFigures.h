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

/// The sums behind the home page's figures, so that a saved dictation adds to them instead of all being counted again.
class HomeTally {
public:
    void add(const Transcription& transcription);
    HomeFigures figures() const;

private:
    qint64 m_words = 0;
    int m_transcriptions = 0;
    /// Of the dictations whose length is known.
    qint64 m_timedWords = 0;
    double m_seconds = 0;
};

} // namespace vocto
