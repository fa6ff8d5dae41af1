#include "Vocto/shell/QmlWindow.h"

#include "Vocto/shell/AppQml.h"

#include "VoctoKit/base/Log.h"

#include <QQmlComponent>

namespace vocto {

namespace {
const Logger logger("app");
}

QmlWindow::~QmlWindow()
{
    if (!m_window)
        return;
    // A window deleted while shown hides itself as it goes, when it is a quick window no longer: it must not call
    // back into close().
    disconnect(m_window, nullptr, this, nullptr);
    delete m_window.data();
}

bool QmlWindow::open(const QString& file, std::unique_ptr<QObject> model)
{
    close();
    m_engine = std::make_unique<QQmlEngine>();
    prepareQmlEngine(*m_engine);
    m_model = std::move(model);
    QQmlComponent component(m_engine.get(), QUrl("qrc:/qt/qml/Vocto/App/" + file));
    auto* object = component.createWithInitialProperties({{"model", QVariant::fromValue(m_model.get())}});
    m_window = qobject_cast<QQuickWindow*>(object);
    if (!m_window) {
        logger.error("The window {} could not be made: {}", file, component.errorString());
        delete object;
        m_model.reset();
        m_engine.reset();
        return false;
    }
    connect(m_window, &QQuickWindow::visibleChanged, this, [this](bool visible) {
        if (!visible)
            close();
    });
    return true;
}

void QmlWindow::close()
{
    if (!m_window)
        return;
    auto* window = m_window.data();
    m_window = nullptr;
    window->hide();
    window->deleteLater();
    // The model and the engine go after the window, which refers to them until it is deleted.
    m_model.release()->deleteLater();
    m_engine.release()->deleteLater();
    Q_EMIT closed();
}

} // namespace vocto
