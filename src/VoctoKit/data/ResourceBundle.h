#pragma once

#include <QLocale>
#include <QString>

/// The translations of the core's own user-visible messages, compiled into the program.
namespace vocto::ResourceBundle {

/// The message in the language of `locale`, keyed by its English text with Qt's "%1" for each value; the English
/// text itself when there is no translation. Any thread may call it.
///
///     ResourceBundle::localized("Recording too short (%1s). Hold the key longer.").arg(seconds, 0, 'f', 1)
QString localized(const char* english, const QLocale& locale = QLocale());

} // namespace vocto::ResourceBundle
