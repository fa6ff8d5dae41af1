#pragma once

#include "support/TinyLanguageModel.h"

#include <QString>

namespace vocto {

constexpr auto speechModel = "openai/whisper-base";
constexpr auto languageModel = "HuggingFaceTB/SmolLM2-135M-Instruct";

/// The engine's file of a model from the hub, which scripts/fetch-model downloads and converts once into the
/// cache. When the hub cannot be reached the calling test is skipped and says so; in CI a missing speech model
/// fails it. Other failures fail it. Call it from a test or its SetUp, then return when it gives an empty path.
QString requireModel(const QString& repository);

} // namespace vocto
