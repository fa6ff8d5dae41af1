#pragma once

#include <QString>

namespace vocto {

/// The name of the symbol that the key at that position gives on the US layout, as desktops' shortcut files write
/// it ("space", "d", "F9", "Alt_R"); empty when the layout gives it none.
QString usKeySymbolName(int evdevCode);

} // namespace vocto
