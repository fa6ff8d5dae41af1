#pragma once

#include "VoctoDesktop/WindowFocus.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QTemporaryFile>

namespace vocto {

/// The active window as KWin tells it: a small script of ours that KWin runs reports each window that it activates
/// back to us over the session bus. The script is loaded again whenever KWin comes back, and taken out when we end.
class KWinWindowFocus final : public QObject, public WindowFocus, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.marden.vocto.WindowFocus")

public:
    static constexpr auto objectPath = "/com/marden/vocto/WindowFocus";
    static constexpr auto pluginName = "vocto-window-focus";

    /// None when the bus does not take our object.
    static std::unique_ptr<KWinWindowFocus> load(QDBusConnection bus, QString service = "org.kde.KWin");
    ~KWinWindowFocus() override;

    /// None until KWin first reported, and while it is away.
    std::optional<std::uint64_t> focusedWindow() const override { return m_focused; }
    /// The script as KWin runs it, reporting to the bus name `recipient`.
    static QString script(const QString& recipient);

public Q_SLOTS:
    /// KWin's report: the activated window's id and its process, both empty when no window is active.
    Q_SCRIPTABLE void activated(const QString& window, const QString& process);

Q_SIGNALS:
    void focusChanged();

private:
    KWinWindowFocus(QDBusConnection bus, QString service);
    void attach(const QString& owner);
    void loadScript();
    void run(int script, bool underScripting = true);

    QDBusConnection m_bus;
    QString m_service;
    QDBusServiceWatcher m_watcher;
    /// KWin's own name on the bus: only its reports count.
    QString m_owner;
    QTemporaryFile m_script;
    std::optional<std::uint64_t> m_focused;
};

} // namespace vocto
