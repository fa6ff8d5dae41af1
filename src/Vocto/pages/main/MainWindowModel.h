#pragma once

#include "VoctoKit/dictation/VoctoEngine.h"
#include "VoctoUI/controls/ToastType.h"

#include <QObject>
#include <QtQmlIntegration>

namespace vocto {

/// The notices of the signed-in window: one for each new result of a dictation, one for each new failure. What
/// happened before the window opened raises none.
class MainWindowModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main window makes its model.")

    Q_PROPERTY(vocto::ui::ToastType toast READ toast NOTIFY toastChanged)

public:
    explicit MainWindowModel(VoctoEngine& engine);

    const ui::ToastType& toast() const { return m_toast; }
    /// The notice has been on screen long enough.
    Q_INVOKABLE void clearToast() { setToast({}); }

Q_SIGNALS:
    void toastChanged();

private:
    void setToast(ui::ToastType toast);

    VoctoEngine& m_engine;
    ui::ToastType m_toast;
};

} // namespace vocto
