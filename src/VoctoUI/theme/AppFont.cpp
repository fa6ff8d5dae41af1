#include "VoctoUI/theme/AppFont.h"

namespace vocto::ui {

QFont AppFont::font(int pixelSize, QFont::Weight weight)
{
    QFont font;
    font.setFamilies({"Plus Jakarta Sans", "Inter", "Noto Color Emoji"});
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

} // namespace vocto::ui
