#include "server/Http.h"
#include "transcription/Transcriber.h"

namespace vocto::local {

Task<Transcript> MissingModel::transcribe(TranscriptionRequest request)
{
    Q_UNUSED(request);
    throw ApiError(503, "model_missing",
        "The local service has no speech model. Start it with --model FILE, where FILE is a Whisper model in ggml "
        "form (scripts/fetch-model downloads one and prints its path).");
    co_return {};
}

} // namespace vocto::local
