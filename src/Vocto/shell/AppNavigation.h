#pragma once

#include "Vocto/pages/SidebarItem.h"

#include <QObject>
#include <QtQmlIntegration>

#include <optional>

namespace vocto {

/// A page that the rest of the application asks the main window to show, until the window has shown it.
class AppNavigation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application holds the one navigation.")

    /// The requested page's title, empty when none is requested.
    Q_PROPERTY(QString pendingPage READ pendingPage NOTIFY pendingSelectionChanged)

public:
    const std::optional<SidebarItem>& pendingSelection() const { return m_pendingSelection; }
    void setPendingSelection(std::optional<SidebarItem> selection);
    QString pendingPage() const;
    Q_INVOKABLE void clearPendingSelection() { setPendingSelection(std::nullopt); }
    /// The settings command (Ctrl+comma).
    Q_INVOKABLE void requestSettings() { setPendingSelection(SidebarItem::settings); }

Q_SIGNALS:
    void pendingSelectionChanged();

private:
    std::optional<SidebarItem> m_pendingSelection;
};

} // namespace vocto
