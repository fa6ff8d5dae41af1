#pragma once

#include <QUrl>

#include <functional>

namespace vocto {

/// The user's web browser, where the sign-in pages of the service and of identity providers open.
class Browser {
public:
    virtual ~Browser() = default;
    /// `failed` runs, at once or a moment later, when it is known that no browser could be started for the page.
    virtual void open(const QUrl& page, std::function<void()> failed = {}) = 0;
};

} // namespace vocto
