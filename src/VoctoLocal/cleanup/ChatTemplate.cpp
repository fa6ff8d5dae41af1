#include "VoctoLocal/cleanup/ChatTemplate.h"

namespace vocto {

ChatTemplate ChatTemplate::chatML(QString systemPrompt)
{
    ChatTemplate chat;
    chat.m_systemPrompt = std::move(systemPrompt);
    chat.m_userStart = "<|im_start|>user\n";
    chat.m_turnEnd = "<|im_end|>\n";
    chat.m_assistantStart = "<|im_start|>assistant\n";
    chat.m_stopSequence = "<|im_end|>";
    return chat;
}

ChatTemplate ChatTemplate::gemma()
{
    ChatTemplate chat;
    chat.m_userStart = "<start_of_turn>user\n";
    chat.m_turnEnd = "<end_of_turn>\n";
    chat.m_assistantStart = "<start_of_turn>model\n";
    chat.m_stopSequence = "<end_of_turn>";
    return chat;
}

ChatTemplate ChatTemplate::forModel(const QString& modelId, const QString& systemPrompt)
{
    return modelId.contains("gemma", Qt::CaseSensitive) ? gemma() : chatML(systemPrompt);
}

Prompt ChatTemplate::prompt(const QString& userText) const
{
    using enum PromptPiece::Kind;
    Prompt prompt;
    if (m_systemPrompt)
        prompt.insert(prompt.end(), {{marker, "<|im_start|>system\n"}, {text, *m_systemPrompt}, {marker, m_turnEnd}});
    prompt.insert(
        prompt.end(), {{marker, m_userStart}, {text, userText}, {marker, m_turnEnd}, {marker, m_assistantStart}});
    return prompt;
}

QString ChatTemplate::requestText(const QString& systemPrompt, const QString& userText) const
{
    return hasSystemTurn() ? userText : systemPrompt + "\n\n" + userText;
}

} // namespace vocto
