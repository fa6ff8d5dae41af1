#pragma once

#include "VoctoDesktop/WindowFocus.h"

#include <QJsonObject>
#include <QString>

#include <chrono>

namespace vocto {

/// The focused window as sway's IPC socket tells it: the focused node of its tree, asked for each time.
class SwayWindowFocus final : public WindowFocus {
public:
    /// `socketPath` is the one that sway gives its session in SWAYSOCK.
    explicit SwayWindowFocus(QString socketPath, std::chrono::milliseconds limit = std::chrono::seconds(1));

    /// None when sway does not answer within the limit, or answers with no focused node.
    std::optional<std::uint64_t> focusedWindow() const override;

    /// The focused node of the tree, searched through tiled and floating nodes alike.
    static std::optional<std::uint64_t> focusedNode(const QJsonObject& tree);

private:
    QString m_socketPath;
    std::chrono::milliseconds m_limit;
};

} // namespace vocto
