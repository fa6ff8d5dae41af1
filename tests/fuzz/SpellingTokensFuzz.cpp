#include "FuzzInput.h"
#include "VoctoLocal/spelling/SpellText.h"

// A dictation's text as spelling splits it into words, and the checks that it makes on each word.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vocto;
    const fuzz::FuzzInput input(data, size);
    const auto text = fuzz::FuzzInput::text(input.rest());
    const auto language = input.choice() % 2 ? Language::ukrainian : Language::english;

    const auto tokens = tokenize(text);
    QString joined;
    for (const auto& token : tokens) {
        fuzz::check(!token.string.isEmpty(), "no run is empty");
        joined += token.string;
    }
    fuzz::check(joined == text, "the runs join to the text");

    QString previous;
    for (const auto& token : tokens) {
        if (!token.isWord)
            continue;
        shouldSkipWord(token.string, language);
        const auto distance = editDistance(previous, token.string);
        fuzz::check(distance >= 0 && distance <= std::max(previous.size(), token.string.size()),
            "the distance of two words is at most the longer one's length");
        fuzz::check(editDistance(token.string, token.string) == 0, "a word is no distance from itself");
        transferCase(previous, token.string);
        previous = token.string;
    }
    return 0;
}
