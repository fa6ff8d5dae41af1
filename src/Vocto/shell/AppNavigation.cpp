#include "Vocto/shell/AppNavigation.h"

namespace vocto {

void AppNavigation::setPendingSelection(std::optional<SidebarItem> selection)
{
    if (selection == m_pendingSelection)
        return;
    m_pendingSelection = selection;
    Q_EMIT pendingSelectionChanged();
}

QString AppNavigation::pendingPage() const
{
    return m_pendingSelection ? title(*m_pendingSelection) : QString();
}

} // namespace vocto
