#include "VoctoLocal/speech/LiveLanguage.h"

#include "VoctoLocal/speech/SpeechStretches.h"

#include <QStringList>

namespace vocto {

namespace {

constexpr std::size_t second = 16'000;
constexpr std::size_t firstDetection = second;
/// A sure detection over this much speech holds for a short dictation, and is checked again once the speech has
/// lasted `settlingSpeech`: one second of Czech came out as Polish at 0.97.
constexpr std::size_t earlySpeech = 2 * second;
/// A detection over less speech may be sure and wrong: over two to four seconds of Czech dialogue the base model gave
/// Polish up to 0.99, and English 0.97 over Dutch; from eight seconds on, a sure detection named the language that
/// the whole window gave, in 40 recordings of both.
constexpr std::size_t settlingSpeech = 8 * second;
/// The likeliest language's share of the allowed ones that settles it.
constexpr float sureShare = 0.9F;

} // namespace

LiveLanguage::LiveLanguage(SpeechRequest request, Detect detect)
    : m_request(std::move(request))
    , m_detect(std::move(detect))
{
}

void LiveLanguage::hear(std::span<const float> samples)
{
    if (!m_speechStart && SpeechStretches::isAudible(samples))
        m_speechStart = m_heard;
    m_heard += samples.size();
    if (m_opening.size() < detectionSamples)
        m_opening.insert(m_opening.end(), samples.begin(),
            samples.begin() + std::ptrdiff_t(std::min(samples.size(), detectionSamples - m_opening.size())));
}

bool LiveLanguage::needsDetection() const
{
    return !m_chosen && !m_settled && !isoCode(m_request.mainLanguage);
}

void LiveLanguage::detectWhenDue()
{
    if (!needsDetection() || !m_speechStart || m_detectedOn >= detectionSamples)
        return;
    const auto due = isSureEarly() ? settlingSpeech : std::max(firstDetection, 2 * m_detectedSpeech);
    if (m_heard - *m_speechStart >= due)
        detect();
}

void LiveLanguage::detect()
{
    m_detected = m_detect(m_opening);
    m_current = spokenLanguage(m_request, *m_detected);
    m_detectedOn = m_opening.size();
    m_detectedSpeech = m_speechStart ? m_heard - *m_speechStart : 0;
    m_sure = isSure(*m_detected);
    m_settled = m_detectedSpeech >= settlingSpeech && m_sure;
}

bool LiveLanguage::isSure(const LanguageProbabilities& probabilities) const
{
    QStringList allowed;
    for (const auto language : m_request.languages)
        if (const auto code = isoCode(language))
            allowed.append(*code);
    float likeliest = 0;
    float total = 0;
    for (const auto& [code, probability] : probabilities)
        if (allowed.isEmpty() || allowed.contains(code)) {
            likeliest = std::max(likeliest, probability);
            total += probability;
        }
    return total > 0 && likeliest >= sureShare * total;
}

const SpokenLanguage& LiveLanguage::current()
{
    if (m_chosen)
        return *m_chosen;
    if (!needsDetection()) {
        if (!m_settled)
            m_current = spokenLanguage(m_request, {});
    } else if (!m_detected) {
        detect();
    } else {
        detectWhenDue();
    }
    return m_current;
}

bool LiveLanguage::isSureEarly() const
{
    return m_sure && m_detectedSpeech >= earlySpeech;
}

bool LiveLanguage::isFinal() const
{
    return !needsDetection() || m_detectedOn >= detectionSamples;
}

const SpokenLanguage& LiveLanguage::choose()
{
    if (!m_chosen) {
        const auto hearsMore = m_detectedOn < m_opening.size();
        if (needsDetection() && (!m_detected || (hearsMore && !isSureEarly() && 2 * m_detectedOn < m_opening.size())))
            detect();
        m_chosen = spokenLanguage(m_request, m_detected.value_or(LanguageProbabilities{}));
    }
    return *m_chosen;
}

} // namespace vocto
