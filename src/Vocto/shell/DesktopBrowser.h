#pragma once

#include "VoctoKit/account/Browser.h"

namespace vocto {

/// The browser that the desktop opens links in.
class DesktopBrowser final : public Browser {
public:
    void open(const QUrl& page) override;
};

} // namespace vocto
