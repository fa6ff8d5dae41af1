#include "Vocto/pages/SidebarItem.h"

namespace vocto {

namespace {

constexpr std::array<const char*, allSidebarItems.size()> titles{
    "Home", "Dashboard", "History", "Dictionary", "Snippets", "Microphone", "Models", "Profile", "Settings"};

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
