#include "FuzzInput.h"
#include "VoctoLocal/cleanup/GGUFHeader.h"
#include "VoctoLocal/speech/SpeechModelFile.h"
#include "VoctoLocal/spelling/SpellDictionaryFile.h"

#include <QBuffer>

// The checks that a downloaded or stored model passes before an engine loads it: a speech model, a language model,
// and the two files of a spelling dictionary, picked by the first byte.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vocto;
    const fuzz::FuzzInput input(data, size);
    auto bytes = input.rest();
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    switch (input.choice() % 4) {
    case 0:
        if (const auto fault = SpeechModelFile::fault(file))
            fuzz::check(!fault->detail.contains('\n'), "a fault is one line");
        break;
    case 1:
        if (const auto fault = GGUFHeader::fault(file))
            fuzz::check(!fault->isEmpty(), "a refusal says why");
        else
            fuzz::check(bytes.startsWith("GGUF"), "a model that passes begins with the magic");
        break;
    case 2:
        SpellDictionaryFile::fault(file, SpellDictionaryFile::Kind::affix);
        break;
    default:
        if (!SpellDictionaryFile::fault(file, SpellDictionaryFile::Kind::wordList))
            fuzz::check(!bytes.isEmpty(), "an empty word list is refused");
        break;
    }
    return 0;
}
