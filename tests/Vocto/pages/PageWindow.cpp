#include "PageWindow.h"

#include "Vocto/shell/AppQml.h"
#include "support/Testing.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QTest>

namespace vocto {

PageWindow::PageWindow()
    : m_window(std::make_unique<QQuickWindow>())
{
    prepareQmlEngine(m_engine);
}

PageWindow::~PageWindow()
{
    // What the page and the window's scene let go of goes in a later turn of the event loop.
    m_page.reset();
    m_window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    drainEvents();
}

void PageWindow::open(const QString& page, const QVariantMap& properties)
{
    m_window->resize(700, 500);
    QQmlComponent component(&m_engine, QUrl("qrc:/qt/qml/Vocto/App/" + page));
    m_page.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties(properties)));
    ASSERT_TRUE(m_page) << component.errorString().toStdString();
    m_page->setParentItem(m_window->contentItem());
    m_page->setSize(m_window->size());
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    drainEvents();
}

QList<QQuickItem*> PageWindow::items(const QString& name) const
{
    // The rows that views make hang from the page's items; an open popup's items, a row's menu among them, hang
    // from the window's overlay beside the page.
    QList<QQuickItem*> found;
    const std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        for (auto* inner : item->childItems()) {
            if (inner->objectName() == name)
                found << inner;
            walk(inner);
        }
    };
    walk(m_window->contentItem());
    for (auto* owned : m_page->findChildren<QQuickItem*>(name))
        if (!found.contains(owned))
            found << owned;
    return found;
}

QQuickItem* PageWindow::item(const QString& name) const
{
    const auto found = items(name);
    for (auto* each : found)
        if (each->isVisible())
            return each;
    return found.isEmpty() ? nullptr : found.first();
}

bool PageWindow::showing(const QString& name) const
{
    const auto* found = item(name);
    return found && found->isVisible();
}

QQuickItem* PageWindow::control(const QString& accessibleName) const
{
    const std::function<QQuickItem*(QQuickItem*)> find = [&](QQuickItem* item) -> QQuickItem* {
        for (auto* inner : item->childItems()) {
            if (!inner->isVisible())
                continue;
            if (PageWindow::accessibleName(inner) == accessibleName)
                return inner;
            if (auto* found = find(inner))
                return found;
        }
        return nullptr;
    };
    return find(m_page.get());
}

void PageWindow::click(const QString& name)
{
    auto* target = item(name);
    ASSERT_TRUE(target) << name.toStdString();
    click(*target);
}

void PageWindow::click(QQuickItem& target)
{
    // A frame brings the layouts up to date, so that the click lands where the control is drawn now.
    m_window->grabWindow();
    bringIntoView(target);
    const auto centre = target.mapToScene({target.width() / 2, target.height() / 2}).toPoint();
    QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, centre);
    drainEvents();
}

void PageWindow::bringIntoView(QQuickItem& target)
{
    // A user scrolls to a control below the fold before clicking it.
    for (auto* ancestor = target.parentItem(); ancestor; ancestor = ancestor->parentItem()) {
        if (!ancestor->inherits("QQuickFlickable"))
            continue;
        const auto top = target.mapToItem(ancestor->property("contentItem").value<QQuickItem*>(), {0, 0}).y();
        const auto height = ancestor->height();
        const auto shown = ancestor->property("contentY").toReal();
        if (top < shown || top + target.height() > shown + height)
            ancestor->setProperty("contentY", std::max(0.0, top - height / 3));
        drainEvents();
        return;
    }
}

void PageWindow::type(const QString& name, const QString& text)
{
    click(name);
    QTest::keyClick(m_window.get(), Qt::Key_A, Qt::ControlModifier);
    for (const auto character : text)
        QTest::sendKeyEvent(QTest::Click, m_window.get(), Qt::Key_unknown, QString(character), {});
    drainEvents();
}

void PageWindow::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(m_window.get(), key, modifiers);
    drainEvents();
}

bool PageWindow::focusOn(const QString& accessibleName)
{
    for (int step = 0; step < 40; ++step) {
        press(Qt::Key_Tab);
        if (PageWindow::accessibleName(m_window->activeFocusItem()) == accessibleName)
            return true;
    }
    return false;
}

QString PageWindow::accessibleName(const QQuickItem* item)
{
    if (!item)
        return {};
    for (auto* child : item->children())
        if (QString(child->metaObject()->className()).contains("QQuickAccessibleAttached"))
            return child->property("name").toString();
    return {};
}

QQuickItem* PageWindow::row(const QString& list, int row) const
{
    QQuickItem* delegate = nullptr;
    QMetaObject::invokeMethod(item(list), "itemAtIndex", Q_RETURN_ARG(QQuickItem*, delegate), Q_ARG(int, row));
    return delegate;
}

int PageWindow::madeRows(const QString& list) const
{
    const auto* view = item(list);
    const auto* contents = view->property("contentItem").value<QQuickItem*>();
    return static_cast<int>(contents->childItems().size());
}

} // namespace vocto
