#pragma once

#include <QString>

#include <array>
#include <optional>

namespace vocto {

/// The pages of the main window, in the sidebar's order.
enum class SidebarItem { home, dashboard, history, dictionary, snippets, microphone, models, profile, settings };

inline constexpr std::array allSidebarItems{SidebarItem::home, SidebarItem::dashboard, SidebarItem::history,
    SidebarItem::dictionary, SidebarItem::snippets, SidebarItem::microphone, SidebarItem::models, SidebarItem::profile,
    SidebarItem::settings};

/// The page's title, which is also its stored name: shown as it is, in every interface language.
QString title(SidebarItem item);
/// The page of exactly that title, letter case included.
std::optional<SidebarItem> sidebarItemNamed(const QString& title);

} // namespace vocto
