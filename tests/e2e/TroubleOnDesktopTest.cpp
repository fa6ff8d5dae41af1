#include "ProgramRig.h"

#include "VoctoKit/base/Files.h"
#include "VoctoKit/data/StorageLocation.h"

#include <QFile>

namespace vocto::e2e {
namespace {

/// A desktop that lacks something Vocto needs: Vocto says what is wrong and what to do.
class TroubleOnDesktop : public ProgramRig {};

TEST_F(TroubleOnDesktop, WithoutAKeyringItWarnsAndGoesOn)
{
    QProcessEnvironment noKeyring;
    noKeyring.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
    launchVocto(noKeyring);
    ASSERT_TRUE(eventually([&] { return !windowsNamed("Keyring not available").isEmpty(); }))
        << vocto.readAll().toStdString();
    EXPECT_EQ(vocto.state(), QProcess::Running);
    EXPECT_EQ(windowsNamed("Vocto").size(), 1);
    EXPECT_THAT(QString::fromUtf8(vocto.readAll()), HasText("then start Vocto again"));
}

TEST_F(TroubleOnDesktop, AStoreThatCannotBeOpenedEndsTheStartAndIsKept)
{
    const auto store = StorageLocation::storeURL(files::dataHome());
    StorageLocation::ensureParentDirectory(store);
    const QByteArray damaged(4096, 'x');
    QFile file(store);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(damaged);
    file.close();

    QProcessEnvironment noWindow; // the message box would wait for a click
    noWindow.insert("QT_QPA_PLATFORM", "offscreen");
    launchVocto(noWindow);
    ASSERT_TRUE(eventually([&] { return vocto.state() == QProcess::NotRunning; }));
    EXPECT_EQ(vocto.exitCode(), 1);
    EXPECT_THAT(QString::fromUtf8(vocto.readAll()), HasText("vocto: Failed to initialize SQLite"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), damaged);
}

} // namespace
} // namespace vocto::e2e
