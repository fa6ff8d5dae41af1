#include "VoctoLocal/models/SpeechModelCatalog.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace vocto {

namespace {

enum class Languages { many, englishOnly };

struct Row {
    const char* id;
    const char* name;
    const char* description;
    qint64 downloadBytes;
    Languages languages;
    SpeechModelDownload download;
};

const std::vector<Row>& rows()
{
    static const std::vector<Row> catalog = {
        {"openai_whisper-base", "Whisper Base",
            QT_TRANSLATE_NOOP("VoctoKit", "Fastest multilingual — basic quality, runs on any computer"), 148'000'000,
            Languages::many, {"ggerganov/whisper.cpp", "ggml-base.bin"}},
        {"openai_whisper-small", "Whisper Small",
            QT_TRANSLATE_NOOP("VoctoKit", "Balanced — recommended, good Ukrainian quality"), 488'000'000,
            Languages::many, {"ggerganov/whisper.cpp", "ggml-small.bin"}},
        {"openai_whisper-medium", "Whisper Medium",
            QT_TRANSLATE_NOOP("VoctoKit", "Better multilingual quality, slower — for a fast computer"), 1'530'000'000,
            Languages::many, {"ggerganov/whisper.cpp", "ggml-medium.bin"}},
        {"openai_whisper-large-v3-v20240930_turbo_632MB", "Whisper Large V3 Turbo (4-bit)",
            QT_TRANSLATE_NOOP(
                "VoctoKit", "Smallest fast Large — 4-bit quantized Turbo, 2-3x faster, tiny quality loss"),
            574'000'000, Languages::many, {"ggerganov/whisper.cpp", "ggml-large-v3-turbo-q5_0.bin"}},
        {"openai_whisper-large-v3_turbo", "Whisper Large V3 Turbo",
            QT_TRANSLATE_NOOP("VoctoKit", "Fast multilingual Large — ~8x speed, for a fast computer"), 1'620'000'000,
            Languages::many, {"ggerganov/whisper.cpp", "ggml-large-v3-turbo.bin"}},
        {"openai_whisper-large-v3", "Whisper Large V3",
            QT_TRANSLATE_NOOP("VoctoKit", "Best multilingual accuracy — for a fast computer with plenty of memory"),
            3'100'000'000, Languages::many, {"ggerganov/whisper.cpp", "ggml-large-v3.bin"}},
        {"distil-whisper_distil-large-v3_turbo", "Distil Whisper Large V3 Turbo (English)",
            QT_TRANSLATE_NOOP("VoctoKit", "Fastest English-only turbo variant"), 1'520'000'000, Languages::englishOnly,
            {"distil-whisper/distil-large-v3-ggml", "ggml-distil-large-v3.bin"}},
    };
    return catalog;
}

struct OtherName {
    const char* id;
    const char* name;
    const char* description;
};

/// Ids that folders of earlier downloads may carry.
constexpr std::array otherNames = {
    OtherName{"openai_whisper-large-v3-v20240930_turbo", "Whisper Large V3 Turbo",
        QT_TRANSLATE_NOOP("VoctoKit", "Fast multilingual Large — ~8x speed, for a fast computer")},
    OtherName{"openai_whisper-large-v3-v20240930", "Whisper Large V3 (Sep 2024)",
        QT_TRANSLATE_NOOP("VoctoKit", "Latest Large V3 update (September 2024)")},
    OtherName{"distil-whisper_distil-large-v3", "Distil Whisper Large V3 (English)",
        QT_TRANSLATE_NOOP("VoctoKit", "Fastest English-only with high accuracy")},
};

const Row* row(const QString& id)
{
    const auto& catalog = rows();
    const auto found = std::ranges::find_if(catalog, [&](const Row& each) { return id == each.id; });
    return found == catalog.end() ? nullptr : &*found;
}

const OtherName* otherName(const QString& id)
{
    const auto found = std::ranges::find_if(otherNames, [&](const OtherName& each) { return id == each.id; });
    return found == otherNames.end() ? nullptr : &*found;
}

std::optional<qint64> sizeNamedIn(const QString& id)
{
    static const QRegularExpression megabytes("([0-9]+)[Mm][Bb]");
    const auto match = megabytes.match(id);
    if (!match.hasMatch())
        return std::nullopt;
    bool isNumber = false;
    const qint64 count = match.captured(1).toLongLong(&isNumber);
    if (!isNumber || count > std::numeric_limits<qint64>::max() / 1'000'000)
        return std::nullopt;
    return count * 1'000'000;
}

std::optional<qint64> sizeOfFamily(const QString& id)
{
    if (id.contains("tiny"))
        return 75'000'000;
    if (id.contains("base"))
        return 145'000'000;
    if (id.contains("small"))
        return 488'000'000;
    if (id.contains("medium"))
        return 1'530'000'000;
    if (id.contains("distil"))
        return id.contains("turbo") ? 756'000'000 : 1'510'000'000;
    if (id.contains("large"))
        return id.contains("turbo") ? 1'620'000'000 : 3'220'000'000;
    return std::nullopt;
}

} // namespace

QUrl SpeechModelDownload::url(const QUrl& hub) const
{
    QString base = hub.toString();
    if (base.endsWith('/'))
        base.chop(1);
    return QUrl(base + '/' + repository + "/resolve/main/" + fileName);
}

namespace SpeechModelCatalog {

QStringList modelIds()
{
    QStringList ids;
    for (const auto& each : rows())
        ids.append(each.id);
    return ids;
}

std::vector<SpeechModelInfo> fetchModels()
{
    std::vector<SpeechModelInfo> models;
    for (const auto& id : modelIds())
        models.push_back({id, displayName(id), estimatedSize(id), isMultilingual(id), modelDescription(id)});
    return models;
}

bool isAnyDownloading(const QStringList& progressKeys)
{
    const auto ids = modelIds();
    return std::ranges::any_of(progressKeys, [&](const QString& key) { return ids.contains(key); });
}

QString displayName(const QString& id)
{
    if (const auto* found = row(id))
        return found->name;
    if (const auto* found = otherName(id))
        return found->name;
    return id;
}

QString modelDescription(const QString& id)
{
    if (const auto* found = row(id))
        return found->description;
    if (const auto* found = otherName(id))
        return found->description;
    return {};
}

std::optional<qint64> estimatedSize(const QString& id)
{
    if (const auto* found = row(id))
        return found->downloadBytes;
    if (auto named = sizeNamedIn(id))
        return named;
    return sizeOfFamily(id);
}

bool isMultilingual(const QString& id)
{
    if (const auto* found = row(id))
        return found->languages == Languages::many;
    if (id.startsWith("distil-whisper_"))
        return false;
    return !id.contains(".en") && !id.contains("_en_");
}

QStringList idVariants(const QString& id)
{
    if (id == "openai_whisper-large-v3_turbo")
        return {id, "openai_whisper-large-v3-v20240930_turbo"};
    if (id == "openai_whisper-large-v3")
        return {id, "openai_whisper-large-v3-v20240930"};
    return {id};
}

std::optional<SpeechModelDownload> download(const QString& id)
{
    if (const auto* found = row(id))
        return found->download;
    return std::nullopt;
}

} // namespace SpeechModelCatalog

} // namespace vocto
