#pragma once

#include "VoctoDesktop/Clipboard.h"

namespace vocto {

/// The CLIPBOARD and PRIMARY selections, served by Qt's own connection while the program runs.
class X11Clipboard final : public Clipboard {
public:
    void setText(const QString& text) override;
};

} // namespace vocto
