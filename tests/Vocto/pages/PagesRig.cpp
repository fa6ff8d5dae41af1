#include "PagesRig.h"

namespace vocto {

QStringList qmlWarnings(const QString& logText)
{
    QStringList warnings;
    for (const auto& line : logText.split('\n'))
        if (line.contains(".qml:") || line.contains("QML") || line.contains("qrc:/"))
            warnings << line;
    return warnings;
}

} // namespace vocto
