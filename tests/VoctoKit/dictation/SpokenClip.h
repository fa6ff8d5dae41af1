#pragma once

#include "support/Testing.h"
#include "transcription/PipelineTranscriber.h"

#include <QRegularExpression>

namespace vocto {

/// A recording of human speech from Debian's test data, and what is said in it.
inline const QString spokenClip =
    "/usr/share/pocketsphinx/test/data/librivox/sense_and_sensibility_01_austen_64kb-0880.wav";
inline const QStringList spokenWords = QString("he was not an ill disposed young man").split(' ');

/// Hands a local service the one speech model that a test program loads, so that each test need not load it again.
class LentTranscriber final : public local::Transcriber {
public:
    explicit LentTranscriber(local::Transcriber& owner)
        : m_owner(owner)
    {
    }
    bool isReady() const override { return m_owner.isReady(); }
    Task<local::Transcript> transcribe(local::TranscriptionRequest request) override
    {
        return m_owner.transcribe(std::move(request));
    }

private:
    local::Transcriber& m_owner;
};

/// The speech model at `path`, loaded on first use and lent from then on.
inline std::unique_ptr<local::Transcriber> lendSpeechModel(const QString& path)
{
    static std::unique_ptr<local::PipelineTranscriber> loaded;
    if (!loaded)
        loaded = await(local::PipelineTranscriber::load(path));
    return std::make_unique<LentTranscriber>(*loaded);
}

/// Recognition of the clip is judged by its words: at most one wrong, and never the last.
inline void expectTheSpokenWords(const QString& text, const std::string& context = {})
{
    const auto heard =
        QString(text).toLower().replace(QRegularExpression("[^\\w\\s']"), " ").split(' ', Qt::SkipEmptyParts);
    int missing = 0;
    for (const auto& word : spokenWords)
        missing += heard.contains(word) ? 0 : 1;
    EXPECT_LE(missing, 1) << text.toStdString() << context;
    EXPECT_TRUE(!heard.isEmpty() && heard.back() == spokenWords.back()) << text.toStdString();
}

} // namespace vocto
