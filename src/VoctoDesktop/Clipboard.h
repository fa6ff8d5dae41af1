#pragma once

#include <QString>

namespace vocto {

/// The text that programs paste.
class Clipboard {
public:
    virtual ~Clipboard() = default;

    /// Offers the text both as the clipboard and as the selection, because some programs paste only the one.
    virtual void setText(const QString& text) = 0;
};

} // namespace vocto
