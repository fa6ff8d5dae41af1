#include "VoctoLocal/models/FileDownloader.h"
#include "support/ScriptedHub.h"
#include "support/Testing.h"

#include <QFileInfo>

namespace vocto {
namespace {

using File = ScriptedHub::File;
using namespace std::chrono_literals;

TEST(FileDownloaderTest, ATransferThatStopsSendingIsGivenUpAndLeavesNoFile)
{
    ScriptedHub hub;
    hub.serve("/model.gguf", File::generated("GGUF", 4'000'000).stallAfter(1'000'000));
    QTemporaryDir folder;
    const auto path = folder.filePath("model.gguf.download");
    // The limit is short here so that the test does not wait a minute; the hub never sends the rest.
    FileDownloader downloader(300ms);
    std::optional<DownloadError::Reason> reason;

    try {
        await(downloader.download("qwen", hub.url("/model.gguf"), path, 10'000'000));
    } catch (const DownloadError& error) {
        reason = error.reason();
        EXPECT_THAT(messageOf(error), HasText("The download of model.gguf stopped: nothing arrived for 0.3 seconds"));
    }

    EXPECT_EQ(reason, DownloadError::Reason::connectionFailed);
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(FileDownloaderTest, ABodyLargerThanAllowedIsStoppedAndLeavesNoFile)
{
    // A hub that streams without end would fill the disk.
    ScriptedHub hub;
    hub.serve("/endless.bin", File::generated("ggml", 1LL << 40).withoutLength());
    hub.serve("/announced.bin", File::generated("ggml", 50'000'000));
    QTemporaryDir folder;
    const auto path = folder.filePath("model.bin.download");
    FileDownloader downloader;
    for (const auto* name : {"/endless.bin", "/announced.bin"}) {
        SCOPED_TRACE(name);
        std::optional<DownloadError::Reason> reason;
        try {
            await(downloader.download("base", hub.url(name), path, 5'000'000));
        } catch (const DownloadError& error) {
            reason = error.reason();
            EXPECT_THAT(messageOf(error), HasText("it is larger than the 5000000 bytes expected"));
        }
        EXPECT_EQ(reason, DownloadError::Reason::tooLarge);
        EXPECT_FALSE(QFileInfo::exists(path));
    }
}

} // namespace
} // namespace vocto
