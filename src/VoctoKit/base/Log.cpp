#include "VoctoKit/base/Log.h"

namespace vocto {

Logger::Logger(const char* category)
    : m_name(std::string("com.marden.vocto.") + category)
    , m_category(m_name.c_str(), QtInfoMsg)
{
}

void Logger::write(QtMsgType type, const char* message, std::initializer_list<QString> arguments) const
{
    if (!m_category.isEnabled(type))
        return;
    const auto pieces = QString::fromUtf8(message).split("{}");
    auto line = pieces.first();
    const auto* argument = arguments.begin();
    for (const auto& piece : pieces.sliced(1))
        line += (argument != arguments.end() ? *argument++ : "{}") + piece;
    qt_message_output(type, QMessageLogContext(nullptr, 0, nullptr, m_name.c_str()), line);
}

} // namespace vocto
