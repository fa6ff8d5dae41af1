#pragma once

#include "VoctoKit/data/Preferences.h"

#include <QLocale>

namespace vocto {

/// The language of the interface itself. Texts follow it from the next launch on, `locale` at once.
class LocalizationManager final : public QObject {
    Q_OBJECT

public:
    explicit LocalizationManager(Preferences& standard);

    const QString& language() const { return m_language; }
    void setLanguage(const QString& code);
    QLocale locale() const { return QLocale(m_language); }

Q_SIGNALS:
    void languageChanged();

private:
    Preferences& m_standard;
    QString m_language;
};

} // namespace vocto
