#include "VoctoUI/theme/Theme.h"

namespace vocto::ui {

Theme::Theme()
{
    connect(&m_desktop, &DesktopColorScheme::schemeChanged, this, &Theme::changed);
}

} // namespace vocto::ui
