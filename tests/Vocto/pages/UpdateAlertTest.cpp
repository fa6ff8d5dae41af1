#include "Vocto/pages/update/UpdateAlertModel.h"
#include "Vocto/pages/update/UpdateCheckModel.h"
#include "support/TestData.h"
#include "support/Testing.h"

namespace vocto {
namespace {

TEST(UpdateAlertModel, BothAnswersAcknowledgeAndOnlyUpdateNowChecks)
{
    TestData data;
    UpdateChecker checker(data.settings);
    int checks = 0;
    UpdateAlertModel alert(checker, "1.0", [&] { ++checks; });
    EXPECT_FALSE(alert.isShown());
    EXPECT_EQ(alert.message(), "");

    checker.handle("2.0", "https://example.com");
    EXPECT_TRUE(alert.isShown());
    EXPECT_EQ(alert.message(), "Vocto 2.0 is available. You are using 1.0.");
    alert.later();
    EXPECT_FALSE(alert.isShown());
    EXPECT_EQ(checks, 0);

    checker.handle("3.0", "https://example.com");
    alert.updateNow();
    EXPECT_FALSE(alert.isShown());
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(data.settings.lastAlertedVersion(), "3.0");
}

TEST(UpdateCheckModel, OffersTheDownloadOnlyForANewerVersion)
{
    const UpdateCheckModel upToDate({.outcome = SoftwareUpdater::Outcome::upToDate}, "1.0");
    EXPECT_EQ(upToDate.title(), "Vocto is up to date");
    EXPECT_FALSE(upToDate.offersDownload());

    UpdateCheckModel newer({.outcome = SoftwareUpdater::Outcome::updateAvailable,
                               .version = "2.0",
                               .url = QUrl("https://example.com/vocto")},
        "1.0");
    QList<QUrl> opened;
    QObject::connect(&newer, &UpdateCheckModel::downloadRequested, [&](const QUrl& page) { opened << page; });
    newer.download();
    EXPECT_EQ(opened, QList<QUrl>({QUrl("https://example.com/vocto")}));
    EXPECT_THAT(newer.message(), HasText("2.0"));

    const UpdateCheckModel failed({.problem = "No connection."}, "1.0");
    EXPECT_EQ(failed.title(), "Could not check for updates");
    EXPECT_EQ(failed.message(), "No connection. Try again later.");
    // A build with nowhere to look finds nothing later either.
    const UpdateCheckModel unfed({.problem = "This build has no update feed.", .worthRetrying = false}, "1.0");
    EXPECT_EQ(unfed.message(), "This build has no update feed.");
}

} // namespace
} // namespace vocto
