#include "Vocto/pages/SidebarItem.h"

namespace vocto {

namespace {

struct Page {
    const char* title;
    const char* icon;
};

constexpr std::array<Page, allSidebarItems.size()> pages{{
    {"Home", "house"},
    {"Dashboard", "chart.bar"},
    {"History", "clock"},
    {"Dictionary", "book"},
    {"Snippets", "scissors"},
    {"Microphone", "mic"},
    {"Models", "arrow.down.circle"},
    {"Profile", "person.circle"},
    {"Settings", "gearshape"},
}};

} // namespace

QString title(SidebarItem item)
{
    return pages[size_t(item)].title;
}

QString icon(SidebarItem item)
{
    return pages[size_t(item)].icon;
}

std::optional<SidebarItem> sidebarItemNamed(const QString& title)
{
    for (const auto item : allSidebarItems)
        if (title == pages[size_t(item)].title)
            return item;
    return std::nullopt;
}

} // namespace vocto
