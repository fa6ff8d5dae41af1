#include "Vocto/pages/home/HomeFigures.h"

#include "VoctoKit/base/Text.h"

#include <limits>

namespace vocto {

HomeFigures HomeFigures::of(const std::vector<Transcription>& history)
{
    HomeFigures figures{.transcriptionCount = int(history.size())};
    qint64 timedWords = 0;
    double seconds = 0;
    for (const auto& transcription : history) {
        // The words that were spoken, as the statistics that the dashboard shows count them: a snippet or a
        // cleanup that lengthens the text adds none.
        const int words = int(text::wordCount(transcription.rawText));
        figures.totalWords += words;
        if (transcription.recordingDuration && *transcription.recordingDuration > 0) {
            timedWords += words;
            seconds += *transcription.recordingDuration;
        }
    }
    const double minutes = seconds / 60;
    if (minutes > 0) {
        // Only absurdly short lengths could give more; the badge shows the largest figure it can.
        const double perMinute = double(timedWords) / minutes;
        figures.averageWPM =
            perMinute >= double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : int(perMinute);
    }
    return figures;
}

} // namespace vocto
