#pragma once

#include "VoctoKit/account/Browser.h"

#include <QByteArray>
#include <QUrl>

#include <vector>

namespace vocto {

/// A browser that only remembers what it was asked to open. The test plays the user.
class RecordingBrowser final : public Browser {
public:
    void open(const QUrl& page, std::function<void()> failed = {}) override
    {
        pages.push_back(page);
        if (fails && failed)
            failed();
    }
    /// Whether it fails to start, as when the desktop has no browser.
    bool fails = false;

    std::vector<QUrl> pages;
};

/// Sends raw bytes to a port of this machine and gives all that comes back until the other side closes.
QByteArray exchange(quint16 port, const QByteArray& request);

/// Sends one HTTP request to a port of this machine and gives its answer as soon as the head and the body that the
/// head announces have come, or all that came before the other side closed; the connection may stay open.
QByteArray answerTo(quint16 port, const QByteArray& request);

} // namespace vocto
