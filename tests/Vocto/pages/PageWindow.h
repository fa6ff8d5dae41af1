#pragma once

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVariantMap>

#include <memory>

namespace vocto {

/// One page of the application in a window of its own at the smallest size of the main window, operated by mouse
/// and keyboard as a user would.
class PageWindow {
public:
    PageWindow();
    ~PageWindow();

    /// Loads the page from the application's QML module, for example "pages/dictionary/DictionaryView.qml".
    void open(const QString& page, const QVariantMap& properties);
    QQuickWindow& window() { return *m_window; }
    QQuickItem& page() { return *m_page; }

    /// The items of that name, rows of lists and items of popups included, in the order of the scene.
    QList<QQuickItem*> items(const QString& name) const;
    /// The visible item of that name, or else the first one.
    QQuickItem* item(const QString& name) const;
    bool showing(const QString& name) const;
    /// The visible control that a screen reader reads by that name.
    QQuickItem* control(const QString& accessibleName) const;
    void click(const QString& name);
    /// Scrolls the view that holds it, as far as it takes, and clicks its centre.
    void click(QQuickItem& target);
    /// Clicks the field and types the text over what it held, character by character.
    void type(const QString& name, const QString& text);
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    /// Moves the focus with Tab until it rests on the control of that accessible name.
    bool focusOn(const QString& accessibleName);
    static QString accessibleName(const QQuickItem* item);
    /// The delegate of a list that shows that row, when it is on screen.
    QQuickItem* row(const QString& list, int row) const;
    /// The delegates that the list has made.
    int madeRows(const QString& list) const;

private:
    static void bringIntoView(QQuickItem& target);

    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QQuickItem> m_page;
};

} // namespace vocto
