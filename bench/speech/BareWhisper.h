#pragma once

#include <QString>

#include <span>

struct whisper_context;

namespace vocto::bench {

/// The engine as it comes: default context and decoding, only the threads and the language set. What the speech
/// pipeline is measured against.
class BareWhisper {
public:
    BareWhisper(const QString& modelPath, int threads);
    ~BareWhisper();
    BareWhisper(const BareWhisper&) = delete;
    BareWhisper& operator=(const BareWhisper&) = delete;

    /// `language` "auto" detects it, as the engine does by itself.
    QString transcribe(std::span<const float> samples, const char* language);
    void setThreads(int threads) { m_threads = threads; }

private:
    whisper_context* m_context;
    int m_threads;
};

} // namespace vocto::bench
