#include "BareWhisper.h"

#include <whisper.h>

#include <stdexcept>

namespace vocto::bench {

namespace {

void silence(ggml_log_level /*level*/, const char* /*text*/, void* /*data*/) {}

} // namespace

BareWhisper::BareWhisper(const QString& modelPath, int threads)
    : m_context(nullptr)
    , m_threads(threads)
{
    whisper_log_set(silence, nullptr);
    m_context =
        whisper_init_from_file_with_params(modelPath.toLocal8Bit().constData(), whisper_context_default_params());
    if (!m_context)
        throw std::runtime_error("the bare engine could not load the model");
}

BareWhisper::~BareWhisper()
{
    whisper_free(m_context);
}

QString BareWhisper::transcribe(std::span<const float> samples, const char* language)
{
    auto parameters = whisper_full_default_params(WHISPER_SAMPLING_GREEDY);
    parameters.n_threads = m_threads;
    parameters.language = language;
    parameters.print_progress = false;
    parameters.print_timestamps = false;
    if (whisper_full(m_context, parameters, samples.data(), static_cast<int>(samples.size())) != 0)
        throw std::runtime_error("the bare engine failed");
    QByteArray text;
    for (int segment = 0; segment < whisper_full_n_segments(m_context); ++segment)
        text += whisper_full_get_segment_text(m_context, segment);
    return QString::fromUtf8(text);
}

} // namespace vocto::bench
