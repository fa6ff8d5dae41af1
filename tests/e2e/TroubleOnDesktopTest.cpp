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
    // The warning, on the screen beside the window that opened and on standard error.
    QByteArray printed;
    EXPECT_TRUE(eventually([&] {
        printed += vocto.readAll();
        return !windowsNamed("Keyring not available").isEmpty() && windowsNamed("Vocto").size() == 1
            && printed.contains("then start Vocto again");
    })) << printed.toStdString();
    EXPECT_EQ(vocto.state(), QProcess::Running);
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
