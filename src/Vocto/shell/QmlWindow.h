#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>

#include <memory>

namespace vocto {

/// A small window of the application that exists only while it is shown: its engine, its view and its model are
/// made when it opens and released when it closes.
class QmlWindow final : public QObject {
    Q_OBJECT

public:
    QmlWindow() = default;
    ~QmlWindow() override;

    bool isOpen() const { return m_window != nullptr; }
    QQuickWindow* window() const { return m_window; }

    /// Loads the module's file (such as "pages/menubar/MenuBarView.qml") with that model, which goes with the window.
    /// False, and logged, when the view could not be made.
    bool open(const QString& file, std::unique_ptr<QObject> model);
    void close();

Q_SIGNALS:
    void closed();

private:
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QObject> m_model;
    QPointer<QQuickWindow> m_window;
};

} // namespace vocto
