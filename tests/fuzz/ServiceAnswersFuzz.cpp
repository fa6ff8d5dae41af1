#include "FuzzInput.h"
#include "VoctoKit/data/ToneDefinition.h"
#include "VoctoKit/dictation/DeepgramMessages.h"
#include "VoctoKit/service/APIClient.h"
#include "VoctoKit/service/Answer.h"
#include "VoctoKit/service/ProfileRecords.h"
#include "VoctoKit/service/SocketMessages.h"
#include "VoctoKit/service/StatsRecords.h"
#include "VoctoKit/service/SyncRecords.h"
#include "VoctoKit/service/TranscriptionRecords.h"

#include <array>

// The service's HTTP answers and socket messages, and the outside speech service's messages, read as the client
// reads them. A body either reads or fails with a decoding error; what reads writes back to a form that reads again
// to the same.

namespace vocto {
namespace {

enum class Keys { asSent, fromSnakeCase };

template <typename Record>
void readBack(const Answer& answer, Keys keys)
{
    std::optional<Record> record;
    try {
        record = keys == Keys::asSent ? answer.decode<Record>() : answer.decodeFromSnakeCase<Record>();
    } catch (const json::DecodingError&) {
        return;
    }
    const auto written = json::encode(*record);
    const auto again = json::tryDecode<Record>(written);
    fuzz::check(again.has_value(), "a record that was read writes a form that reads again");
    fuzz::check(json::encode(*again) == written, "a record reads back to what it wrote");
}

using Reader = void (*)(const Answer&);

template <typename Record, Keys keys = Keys::asSent>
constexpr Reader reader = [](const Answer& answer) { readBack<Record>(answer, keys); };

constexpr std::array readers{
    reader<APIClient::ServerError>,
    reader<MeResponse>,
    reader<DevicesResponse>,
    reader<UsageResponse>,
    reader<StatsResponse, Keys::fromSnakeCase>,
    reader<HeatmapResponse, Keys::fromSnakeCase>,
    reader<SyncResponse>,
    reader<DictPullResponse>,
    reader<SnippetPullResponse>,
    reader<TranscribeResponse>,
    reader<FormatResponse>,
    reader<TonesResponse>,
    reader<DeepgramTokenResponse>,
    reader<WSMessage>,
    reader<WSAuthOKMessage>,
    reader<WSErrorMessage>,
    reader<WSFormatDelta>,
    reader<WSTranscribeResult>,
    reader<DeepgramWSMessage>,
};

} // namespace
} // namespace vocto

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vocto;
    const fuzz::FuzzInput input(data, size);
    const Answer answer{200 + int(input.choice() / readers.size() % 3) * 100, input.rest()};
    readers[input.choice() % readers.size()](answer);
    // What every failed answer goes through before its body is read as a record.
    answer.errorCode();
    answer.text("fallback");
    bool passed = true;
    try {
        answer.expect(200, VoctoError::requestFailed);
    } catch (const VoctoError&) {
        passed = false;
    }
    fuzz::check(passed == (answer.status == 200), "only the success status passes");
    return 0;
}
