#pragma once

#include "VoctoKit/base/Json.h"

#include <QHash>

namespace vocto {

/// One live dictation session, for a display that follows it: its fixed part and its changing `ContentState`.
struct VoctoSessionAttributes {
    struct ContentState {
        bool isRecording = false;
        int wordCount = 0;
        int elapsedSeconds = 0;
        QString status;

        bool operator==(const ContentState&) const = default;
        static constexpr auto jsonFields()
        {
            return std::tuple{json::Field{"isRecording", &ContentState::isRecording},
                json::Field{"wordCount", &ContentState::wordCount},
                json::Field{"elapsedSeconds", &ContentState::elapsedSeconds},
                json::Field{"status", &ContentState::status}};
        }
    };

    QString sessionId;

    bool operator==(const VoctoSessionAttributes&) const = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{json::Field{"sessionId", &VoctoSessionAttributes::sessionId}};
    }
};

inline size_t qHash(const VoctoSessionAttributes::ContentState& state, size_t seed = 0)
{
    return qHashMulti(seed, state.isRecording, state.wordCount, state.elapsedSeconds, state.status);
}

inline size_t qHash(const VoctoSessionAttributes& attributes, size_t seed = 0)
{
    return qHashMulti(seed, attributes.sessionId);
}

} // namespace vocto
