#pragma once

#include "VoctoKit/base/Json.h"

namespace vocto {

/// The parts of the streaming speech service's messages that we read. Every member may be missing.
struct DeepgramAlternative {
    std::optional<QString> transcript;

    static constexpr auto jsonFields()
    {
        return std::tuple{json::Field{"transcript", &DeepgramAlternative::transcript}};
    }
};

struct DeepgramChannel {
    std::optional<std::vector<DeepgramAlternative>> alternatives;

    static constexpr auto jsonFields()
    {
        return std::tuple{json::Field{"alternatives", &DeepgramChannel::alternatives}};
    }
};

struct DeepgramWSMessage {
    std::optional<QString> type;
    std::optional<DeepgramChannel> channel;
    std::optional<bool> isFinal;
    std::optional<QString> requestId;

    static constexpr auto jsonFields()
    {
        return std::tuple{
            json::Field{"type", &DeepgramWSMessage::type},
            json::Field{"channel", &DeepgramWSMessage::channel},
            json::Field{"is_final", &DeepgramWSMessage::isFinal},
            json::Field{"request_id", &DeepgramWSMessage::requestId},
        };
    }

    /// The first alternative's transcript, when there is one.
    std::optional<QString> transcript() const
    {
        if (!channel || !channel->alternatives || channel->alternatives->empty())
            return std::nullopt;
        return channel->alternatives->front().transcript;
    }
};

} // namespace vocto
