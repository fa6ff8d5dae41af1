#include "VoctoLocal/speech/SpeechText.h"

#include "VoctoKit/base/Text.h"

#include <QRegularExpression>

namespace vocto {

QString speechText(const QStringList& pieces)
{
    // Ideographic and full-width brackets too: the model writes them for the languages that use them.
    static const QRegularExpression remarks(
        R"(\[[^\[\]]*\]|\([^()]*\)|（[^（）]*）|【[^【】]*】|\*[^*\s][^*]*\*|[♪♫♬]+)");
    static const QRegularExpression spaces(R"([ \t]{2,})");
    auto text = pieces.join(' ');
    text.remove(remarks);
    text.replace(spaces, " ");
    return text::trimmed(text);
}

} // namespace vocto
