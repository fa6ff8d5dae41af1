#pragma once

#include <QJsonValue>
#include <QString>

namespace vocto {

/// The same document with every object key turned from snake case into lower camel case: "total_words" becomes
/// "totalWords", "avg_WPM" "avgWpm"; leading and trailing underscores stay, and keys without one pass unchanged.
QJsonValue fromSnakeCase(const QJsonValue& document);
QString keyFromSnakeCase(const QString& key);

} // namespace vocto
