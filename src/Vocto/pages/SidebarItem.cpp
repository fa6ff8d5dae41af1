#include "Vocto/pages/SidebarItem.h"

#include <QtGlobal>

namespace vocto {

namespace {

// The English titles name the pages in code as well; the sidebar shows them translated.
constexpr std::array<const char*, allSidebarItems.size()> titles{QT_TRANSLATE_NOOP("SidebarItem", "Home"),
    QT_TRANSLATE_NOOP("SidebarItem", "Dashboard"), QT_TRANSLATE_NOOP("SidebarItem", "History"),
    QT_TRANSLATE_NOOP("SidebarItem", "Dictionary"), QT_TRANSLATE_NOOP("SidebarItem", "Snippets"),
    QT_TRANSLATE_NOOP("SidebarItem", "Microphone"), QT_TRANSLATE_NOOP("SidebarItem", "Models"),
    QT_TRANSLATE_NOOP("SidebarItem", "Profile"), QT_TRANSLATE_NOOP("SidebarItem", "Settings")};

} // namespace

QString title(SidebarItem item)
{
    return titles[size_t(item)];
}

std::optional<SidebarItem> sidebarItemNamed(const QString& title)
{
    for (const auto item : allSidebarItems)
        if (title == titles[size_t(item)])
            return item;
    return std::nullopt;
}

} // namespace vocto
