#include "VoctoLocal/models/CleanupModelCatalog.h"

#include "VoctoLocal/models/SpeechModelCatalog.h"

#include <QCoreApplication>

namespace vocto {

namespace {

enum class Tones { none, supported };

struct Row {
    const char* id;
    const char* name;
    qint64 sizeBytes;
    const char* description;
    Tones tones;
    SpeechModelDownload download;
};

} // namespace

std::vector<CleanupModelInfo> CleanupModelCatalog::models(const QUrl& hub)
{
    // Only the Gemma models rewrite in a tone well enough to be offered for it.
    static const std::vector<Row> rows = {
        {"qwen2.5-1.5b-instruct-q4_k_m", "Qwen 2.5 1.5B", 1'050'000'000,
            QT_TRANSLATE_NOOP("VoctoKit", "Lightweight — punctuation cleanup, multilingual"), Tones::none,
            {"Qwen/Qwen2.5-1.5B-Instruct-GGUF", "qwen2.5-1.5b-instruct-q4_k_m.gguf"}},
        {"qwen2.5-3b-instruct-q4_k_m", "Qwen 2.5 3B", 2'050'000'000,
            QT_TRANSLATE_NOOP("VoctoKit", "Balanced — punctuation cleanup, stronger on all languages"), Tones::none,
            {"Qwen/Qwen2.5-3B-Instruct-GGUF", "qwen2.5-3b-instruct-q4_k_m.gguf"}},
        {"qwen2.5-7b-instruct-q4_k_m", "Qwen 2.5 7B", 4'680'000'000,
            QT_TRANSLATE_NOOP("VoctoKit", "Heavy — best Qwen quality, needs 16+ GB RAM"), Tones::none,
            {"Qwen/Qwen2.5-7B-Instruct-GGUF", "qwen2.5-7b-instruct-q4_k_m.gguf"}},
        {"gemma-3-4b-it-q4_k_m", "Gemma 3 4B", 2'489'000'000,
            QT_TRANSLATE_NOOP("VoctoKit", "Recommended — best for Ukrainian, supports tones (casual, formal)"),
            Tones::supported, {"bartowski/google_gemma-3-4b-it-GGUF", "google_gemma-3-4b-it-Q4_K_M.gguf"}},
        {"gemma-3-12b-it-q4_k_m", "Gemma 3 12B", 7'300'000'000,
            QT_TRANSLATE_NOOP("VoctoKit", "Heavy — ceiling for Ukrainian + tones, needs 24+ GB RAM"), Tones::supported,
            {"bartowski/google_gemma-3-12b-it-GGUF", "google_gemma-3-12b-it-Q4_K_M.gguf"}},
    };
    std::vector<CleanupModelInfo> models;
    models.reserve(rows.size());
    for (const auto& row : rows)
        models.push_back(
            {row.id, row.name, row.sizeBytes, row.description, row.download.url(hub), row.tones == Tones::supported});
    return models;
}

} // namespace vocto
