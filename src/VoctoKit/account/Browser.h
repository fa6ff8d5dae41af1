#pragma once

#include <QUrl>

namespace vocto {

/// The user's web browser, where the sign-in pages of the service and of identity providers open.
class Browser {
public:
    virtual ~Browser() = default;
    virtual void open(const QUrl& page) = 0;
};

} // namespace vocto
