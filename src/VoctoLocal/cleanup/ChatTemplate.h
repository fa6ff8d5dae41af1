#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace vocto {

/// A piece of a prompt. Only the template's own markers are read as the model's control tokens; everything else,
/// the dictated text and the dictionary's words above all, is plain text that cannot close a turn.
struct PromptPiece {
    enum class Kind { marker, text };
    Kind kind;
    QString text;

    bool operator==(const PromptPiece&) const = default;
};
using Prompt = std::vector<PromptPiece>;

/// How a model family wants a conversation written.
class ChatTemplate {
public:
    /// ChatML, with the instruction in a system turn of its own.
    static ChatTemplate chatML(QString systemPrompt);
    /// Gemma's turns, which have no system turn: the instruction goes before the user's text.
    static ChatTemplate gemma();
    /// Gemma's turns for the models whose id says "gemma", exactly; ChatML for every other.
    static ChatTemplate forModel(const QString& modelId, const QString& systemPrompt);

    bool hasSystemTurn() const { return m_systemPrompt.has_value(); }
    /// The text the model ends its turn with.
    const QString& stopSequence() const { return m_stopSequence; }

    /// One user turn and the opening of the model's reply.
    Prompt prompt(const QString& userText) const;
    /// What the user turn carries: the text alone, or after the instruction where there is no system turn.
    QString requestText(const QString& systemPrompt, const QString& userText) const;

private:
    std::optional<QString> m_systemPrompt;
    QString m_userStart;
    QString m_turnEnd;
    QString m_assistantStart;
    QString m_stopSequence;
};

} // namespace vocto
