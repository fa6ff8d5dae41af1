#include "FuzzInput.h"
#include "VoctoLocal/config/LocalModelsConfig.h"

// The on-device models' configuration as the service serves it and as the preferences cache it for the next launch.
// A document either reads or fails with a decoding error; what reads writes back to a document that reads again to
// the same configuration.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vocto;
    const fuzz::FuzzInput input(data, size);
    const auto config = json::tryDecode<LocalModelsConfig>(input.bytes());
    if (!config)
        return 0;
    fuzz::check(!config->cleanup.tonePrompts.isEmpty(), "a configuration always has tone prompts");
    const auto again = json::tryDecode<LocalModelsConfig>(json::encode(*config));
    fuzz::check(again.has_value(), "a configuration that was read writes a document that reads again");
    fuzz::check(*again == *config, "a configuration reads back to itself");
    return 0;
}
