#pragma once

#include "transcription/Transcriber.h"

namespace vocto::local {

class Router;

/// The largest recording that the service takes, on either road.
constexpr qsizetype largestRecording = 26'214'400;

/// POST /v1/transcribe: a recording uploaded as a form.
void addTranscriptionRoutes(Router& router, Transcriber& transcriber);

} // namespace vocto::local
