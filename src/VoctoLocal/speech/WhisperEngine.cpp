#include "VoctoLocal/speech/WhisperEngine.h"

#include "VoctoKit/base/Log.h"
#include "VoctoLocal/speech/SpeechModelFile.h"

#include <whisper.h>

#include <cmath>
#include <limits>

namespace vocto {

namespace {

const Logger logger("local-stt");

constexpr int sampleRate = WHISPER_SAMPLE_RATE;
constexpr std::size_t windowSeconds = WHISPER_CHUNK_SIZE;
/// Measured on human dictation: encoding 15 s instead of 30 s costs base and small little accuracy and halves
/// their time, as long as the audio fits well inside; shorter windows lose words or loop.
constexpr int shortAudioContext = 768;
constexpr std::size_t shortAudioSamples = 10 * sampleRate;

void forwardEngineLog(ggml_log_level level, const char* text, void* /*data*/)
{
    const auto line = QString::fromUtf8(text).trimmed();
    if (line.isEmpty())
        return;
    if (level == GGML_LOG_LEVEL_ERROR)
        logger.warning("{}", line);
    else
        logger.debug("{}", line);
}

void applyLogitsFilter(whisper_context* context, whisper_state* /*state*/, const whisper_token_data* tokens,
    int tokenCount, float* logits, void* data)
{
    const auto& filter = *static_cast<const LogitsFilter*>(data);
    std::vector<int> decoded(static_cast<std::size_t>(std::max(tokenCount, 0)));
    for (std::size_t index = 0; index < decoded.size(); ++index)
        decoded[index] = tokens[index].id; // NOLINT(cppcoreguidelines-pro-bounds-pointer-arithmetic)
    filter(decoded, std::span(logits, static_cast<std::size_t>(whisper_n_vocab(context))));
}

bool isShortAudioModel(whisper_context* context)
{
    const QString type = whisper_model_type_readable(context);
    return type == "base" || type == "small";
}

} // namespace

void WhisperEngine::ContextDeleter::operator()(whisper_context* context) const
{
    whisper_free(context);
}

void WhisperEngine::StateDeleter::operator()(whisper_state* state) const
{
    whisper_free_state(state);
}

WhisperEngine::WhisperEngine(const QString& modelPath, int threads)
    : m_threads(threads)
{
    static std::once_flag logRouted;
    std::call_once(logRouted, [] { whisper_log_set(forwardEngineLog, nullptr); });

    SpeechModelFile::verify(modelPath);
    auto parameters = whisper_context_default_params();
    parameters.use_gpu = false;
    parameters.flash_attn = true;
    m_context.reset(whisper_init_from_file_with_params_no_state(modelPath.toLocal8Bit().constData(), parameters));
    if (!m_context)
        throw SpeechModelError::loadFailed(modelPath);
    m_state.reset(whisper_init_state(m_context.get()));
    m_detectionState.reset(whisper_init_state(m_context.get()));
    if (!m_state || !m_detectionState)
        throw SpeechModelError::loadFailed(modelPath);
}

WhisperEngine::~WhisperEngine() = default;

LanguageProbabilities WhisperEngine::detectLanguage(std::span<const float> samples)
{
    if (!whisper_is_multilingual(m_context.get()))
        return {{"en", 1.0F}};
    if (whisper_pcm_to_mel_with_state(
            m_context.get(), m_detectionState.get(), samples.data(), static_cast<int>(samples.size()), m_threads)
        != 0)
        throw Error("Could not analyse the audio to detect its language.");
    std::vector<float> probabilities(whisper_lang_max_id() + 1, 0.0F);
    if (whisper_lang_auto_detect_with_state(m_context.get(), m_detectionState.get(), 0, m_threads, probabilities.data())
        < 0)
        throw Error("Could not detect the language of the audio.");
    LanguageProbabilities result;
    for (int id = 0; id < static_cast<int>(probabilities.size()); ++id)
        result.emplace(QString::fromLatin1(whisper_lang_str(id)), probabilities[id]);
    return result;
}

QString WhisperEngine::likeliestLanguage(std::span<const float> samples)
{
    const auto probabilities = detectLanguage(samples);
    return std::max_element(probabilities.begin(), probabilities.end(), [](const auto& first, const auto& second) {
        return first.second < second.second;
    })->first;
}

int WhisperEngine::audioContext(std::size_t sampleCount, AudioWindow window) const
{
    return window == AudioWindow::fitted && isShortAudioModel(m_context.get()) && sampleCount <= shortAudioSamples
        ? shortAudioContext
        : 0;
}

QStringList WhisperEngine::transcribe(std::span<const float> samples, const std::optional<QString>& language,
    const SpeechDecoding& decoding, AudioWindow window)
{
    decode(samples, language, decoding, window, nullptr);
    return segmentTexts();
}

std::optional<QStringList> WhisperEngine::transcribeUnless(const std::atomic<bool>& stop,
    std::span<const float> samples, const std::optional<QString>& language, const SpeechDecoding& decoding,
    AudioWindow window)
{
    if (!decode(samples, language, decoding, window, &stop))
        return std::nullopt;
    return segmentTexts();
}

bool WhisperEngine::decode(std::span<const float> samples, const std::optional<QString>& language,
    const SpeechDecoding& decoding, AudioWindow window, const std::atomic<bool>* stop)
{
    QByteArray code = "auto";
    if (language) {
        code = language->toLatin1();
    } else {
        try {
            code = likeliestLanguage(samples).toLatin1();
        } catch (const Error& error) {
            logger.warning("{}; the model detects the language itself", error);
        }
    }
    constexpr auto unlimited = std::numeric_limits<float>::infinity();
    auto parameters = whisper_full_default_params(WHISPER_SAMPLING_GREEDY);
    parameters.n_threads = m_threads;
    parameters.language = code.constData();
    parameters.translate = decoding.task == SpeechTask::translate;
    // Without timestamps the engine moves on by whole windows and cuts the words at their edges, so audio longer
    // than one window keeps them.
    parameters.no_timestamps =
        decoding.timestamps == TimestampTokens::skipped && samples.size() <= windowSeconds * sampleRate;
    parameters.audio_ctx = audioContext(samples.size(), window);
    // Text carried over from the window before made the model repeat and invent sentences.
    parameters.no_context = true;
    parameters.temperature = decoding.temperature;
    parameters.temperature_inc = decoding.fallbackRetries > 0 ? decoding.temperatureIncrement : 0.0F;
    parameters.greedy.best_of = decoding.candidates;
    parameters.entropy_thold = decoding.entropyThreshold.value_or(0.0F);
    parameters.logprob_thold = decoding.logProbabilityThreshold.value_or(-unlimited);
    parameters.no_speech_thold = decoding.noSpeechThreshold.value_or(unlimited);
    parameters.suppress_blank = false;
    parameters.print_progress = false;
    parameters.print_timestamps = false;
    if (m_logitsFilter) {
        parameters.logits_filter_callback = applyLogitsFilter;
        parameters.logits_filter_callback_user_data = &m_logitsFilter;
    }
    if (stop) {
        parameters.abort_callback = [](void* data) { return static_cast<const std::atomic<bool>*>(data)->load(); };
        parameters.abort_callback_user_data = const_cast<std::atomic<bool>*>(stop); // NOLINT: only read
    }
    const auto status = whisper_full_with_state(
        m_context.get(), m_state.get(), parameters, samples.data(), static_cast<int>(samples.size()));
    if (stop && *stop)
        return false;
    if (status != 0)
        throw Error(QString("Speech recognition failed (engine status %1).").arg(status));
    return true;
}

QStringList WhisperEngine::segmentTexts() const
{
    const auto endOfText = whisper_token_eot(m_context.get());
    QStringList texts;
    const auto segments = whisper_full_n_segments_from_state(m_state.get());
    for (int segment = 0; segment < segments; ++segment) {
        // A character can span tokens, so the bytes are joined before they are decoded.
        QByteArray bytes;
        const auto tokens = whisper_full_n_tokens_from_state(m_state.get(), segment);
        for (int token = 0; token < tokens; ++token) {
            // Every id from the end of text on is the model's own: languages, tasks, timestamps.
            if (whisper_full_get_token_id_from_state(m_state.get(), segment, token) < endOfText)
                bytes += whisper_full_get_token_text_from_state(m_context.get(), m_state.get(), segment, token);
        }
        texts.append(QString::fromUtf8(bytes));
    }
    return texts;
}

std::vector<int> WhisperEngine::tokenize(const QString& text) const
{
    const auto bytes = text.toUtf8();
    std::vector<whisper_token> tokens(static_cast<std::size_t>(bytes.size()) + 1);
    const auto count =
        whisper_tokenize(m_context.get(), bytes.constData(), tokens.data(), static_cast<int>(tokens.size()));
    tokens.resize(static_cast<std::size_t>(std::max(count, 0)));
    return {tokens.begin(), tokens.end()};
}

void WhisperEngine::setLogitsFilter(LogitsFilter filter)
{
    m_logitsFilter = std::move(filter);
}

} // namespace vocto
