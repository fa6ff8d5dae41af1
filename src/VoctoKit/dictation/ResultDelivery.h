#pragma once

#include "VoctoKit/base/Async.h"
#include "VoctoKit/data/Language.h"

#include <QString>

#include <optional>

namespace vocto {

class SettingsManager;
class StatsSyncManager;
class TranscriptionStore;

/// What a finished dictation leaves behind: one statistics record and one history entry.
class ResultDelivery {
public:
    enum class Road { streaming, batch };

    struct Dictation {
        QString rawText;
        QString finalText;
        double duration = 0; ///< seconds
        Road road = Road::batch;
        std::optional<qint64> transcriptionMs;
        std::optional<QString> detectedLanguage;
        /// Present only when a cleanup ran and succeeded.
        std::optional<qint64> cleanupMs;
    };

    ResultDelivery(SettingsManager& settings, TranscriptionStore& store);

    void setStatsSyncManager(StatsSyncManager* manager) { m_statsSyncManager = manager; }

    /// Counts the dictation, then saves it; a failed save is only logged, the text being delivered already.
    Task<> record(Dictation dictation);

private:
    void count(const Dictation& dictation);

    SettingsManager& m_settings;
    TranscriptionStore& m_store;
    StatsSyncManager* m_statsSyncManager = nullptr;
};

} // namespace vocto
