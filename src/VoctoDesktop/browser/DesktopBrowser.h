#pragma once

#include "VoctoKit/account/Browser.h"

namespace vocto {

/// The user's default browser, as the desktop names it.
class DesktopBrowser final : public Browser {
public:
    void open(const QUrl& page, std::function<void()> failed = {}) override;
};

} // namespace vocto
