#include "Vocto/pages/main/MainWindowModel.h"

#include "VoctoKit/base/Text.h"

namespace vocto {

MainWindowModel::MainWindowModel(VoctoEngine& engine)
    : m_engine(engine)
{
    connect(&engine, &VoctoEngine::lastResultChanged, this, [this] {
        // Not looked up in the translations: the figure and its word are one fixed text.
        if (const auto& text = m_engine.lastResult())
            setToast(ui::ToastType::success(QString("Transcribed: %1 words").arg(text::wordCount(*text))));
    });
    connect(&engine, &VoctoEngine::errorChanged, this, [this] {
        if (const auto& message = m_engine.error())
            setToast(ui::ToastType::error(*message));
    });
}

void MainWindowModel::setToast(ui::ToastType toast)
{
    // The same notice again is a new notice, whose three seconds start anew: the view sees it go and come.
    if (toast.present && toast == m_toast) {
        m_toast = {};
        Q_EMIT toastChanged();
    }
    m_toast = std::move(toast);
    Q_EMIT toastChanged();
}

} // namespace vocto
