#pragma once

#include "VoctoKit/base/Error.h"

#include <QLoggingCategory>
#include <QUuid>

#include <initializer_list>
#include <string>

namespace vocto {

/// Marks a log argument as the user's own: it reads "<private>" unless the category's debug logging is on.
/// Tokens are never logged, not even this way.
template <typename T>
struct Private {
    const T& value;
};
template <typename T>
Private(const T&) -> Private<T>;

/// One category under "com.marden.vocto". Each "{}" of a message takes the next argument.
/// Debug messages are off until QT_LOGGING_RULES="com.marden.vocto.*.debug=true".
class Logger {
public:
    explicit Logger(const char* category);

    bool isDebugEnabled() const { return m_category.isDebugEnabled(); }

    void debug(const char* message, const auto&... arguments) const
    {
        if (isDebugEnabled())
            write(QtDebugMsg, message, {show(arguments)...});
    }
    void info(const char* message, const auto&... arguments) const { write(QtInfoMsg, message, {show(arguments)...}); }
    void warning(const char* message, const auto&... arguments) const
    {
        write(QtWarningMsg, message, {show(arguments)...});
    }
    void error(const char* message, const auto&... arguments) const
    {
        write(QtCriticalMsg, message, {show(arguments)...});
    }

private:
    template <typename T>
    QString show(const T& value) const
    {
        if constexpr (std::is_same_v<T, bool>)
            return value ? "true" : "false";
        else if constexpr (std::is_arithmetic_v<T>)
            return QString::number(value);
        else if constexpr (std::is_base_of_v<std::exception, T>)
            return messageOf(value);
        else if constexpr (std::is_same_v<T, QUuid>)
            return value.toString(QUuid::WithoutBraces).toUpper();
        else
            return QString(value);
    }

    template <typename T>
    QString show(const Private<T>& argument) const
    {
        return isDebugEnabled() ? show(argument.value) : "<private>";
    }

    void write(QtMsgType type, const char* message, std::initializer_list<QString> arguments) const;

    std::string m_name;
    QLoggingCategory m_category;
};

} // namespace vocto
