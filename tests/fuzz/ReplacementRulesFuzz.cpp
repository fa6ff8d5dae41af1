#include "FuzzInput.h"
#include "VoctoKit/dictation/ReplacementEngine.h"

// A dictation's text on the first line, then one dictionary rule a line: the variants, a tab, the replacement. The
// rules come from the user's dictionary and from the service's sync.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vocto;
    const fuzz::FuzzInput input(data, size);
    auto lines = input.lines();
    const auto text = fuzz::FuzzInput::text(lines.takeFirst());
    std::vector<ReplacementRule> rules;
    for (const auto& line : lines) {
        const auto tab = line.indexOf('\t');
        rules.push_back(
            {fuzz::FuzzInput::text(line.left(tab)), tab < 0 ? QString() : QString::fromUtf8(line.mid(tab + 1))});
    }
    for (const auto& rule : rules)
        fuzz::check((rule.longestAlternativeLength() == 0) == rule.alternatives().isEmpty(),
            "a rule has a longest variant exactly when it has variants");

    ReplacementEngine::apply(text, rules);
    return 0;
}
