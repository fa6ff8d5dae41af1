#pragma once

#include <QString>
#include <QStringList>

namespace vocto {

/// The words of a recognition, from the pieces that the decoder wrote, in order. Without speech the model writes
/// what it heard instead, "[BLANK_AUDIO]", "(water running)", "[музика]", "♪": such remarks in brackets or
/// parentheses of any language, and music notes, are left out. The pieces are joined without doubled spaces.
QString speechText(const QStringList& pieces);

} // namespace vocto
