#include "Vocto/pages/home/HomeFigures.h"

#include "VoctoKit/base/Text.h"

#include <limits>

namespace vocto {

HomeFigures HomeFigures::of(const std::vector<Transcription>& history)
{
    HomeTally tally;
    for (const auto& transcription : history)
        tally.add(transcription);
    return tally.figures();
}

void HomeTally::add(const Transcription& transcription)
{
    // The words that were spoken, as the statistics that the dashboard shows count them: a snippet or a cleanup
    // that lengthens the text adds none.
    const auto words = qint64(text::wordCount(transcription.rawText));
    m_words += words;
    ++m_transcriptions;
    if (transcription.recordingDuration && *transcription.recordingDuration > 0) {
        m_timedWords += words;
        m_seconds += *transcription.recordingDuration;
    }
}

HomeFigures HomeTally::figures() const
{
    constexpr auto largest = std::numeric_limits<int>::max();
    HomeFigures figures{.totalWords = int(std::min<qint64>(m_words, largest)), .transcriptionCount = m_transcriptions};
    const double minutes = m_seconds / 60;
    if (minutes > 0) {
        // Only absurdly short lengths could give more; the badge shows the largest figure it can.
        const double perMinute = double(m_timedWords) / minutes;
        figures.averageWPM = perMinute >= double(largest) ? largest : int(perMinute);
    }
    return figures;
}

} // namespace vocto
