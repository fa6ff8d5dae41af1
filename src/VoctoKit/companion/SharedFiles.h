#pragma once

#include "VoctoKit/base/Clock.h"

#include <QStringList>

#include <optional>

namespace vocto {

/// The two files of the shared container that a companion keyboard reads: the last result, and a log of the texts
/// delivered. Without a container every operation does nothing and reads find nothing; failures are dropped.
class SharedFiles {
public:
    static constexpr int deliveryLogLength = 100;

    SharedFiles(std::optional<QString> container, const Clock& clock);

    /// Replaces the result. A reader may find the file empty meanwhile.
    void writeTranscriptionResult(const QString& text);
    /// None for an empty, missing or unreadable file, and for one that is not UTF-8.
    std::optional<QString> readTranscriptionResult() const;
    /// Empties the file when there is one.
    void clearTranscriptionResult();

    /// Adds a line, unless the last line has the same preview and is less than 5 seconds old; then keeps the last
    /// `deliveryLogLength` lines.
    void appendDeliveryLog(const QString& source, qint64 length, const QString& preview, const QString& insert);
    /// The lines that are not empty, oldest first.
    QStringList deliveryLogLines() const;
    void clearDeliveryLog();
    void trimDeliveryLog(int maximum);

private:
    std::optional<QString> pathOf(const char* name) const;
    bool repeatsLastLine(const QString& preview) const;

    std::optional<QString> m_container;
    const Clock& m_clock;
};

} // namespace vocto
