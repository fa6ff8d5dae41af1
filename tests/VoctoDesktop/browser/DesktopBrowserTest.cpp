#include "VoctoDesktop/browser/DesktopBrowser.h"

#include "support/Testing.h"

#include <QFile>
#include <QTemporaryDir>

namespace vocto {
namespace {

/// The desktop's opener played by a script on the path, which ends as the test says.
class DesktopBrowserTest : public testing::Test {
protected:
    void SetUp() override { m_path = qgetenv("PATH"); }
    void TearDown() override { qputenv("PATH", m_path); }

    /// Only this opener is on the path; none at all when `exitCode` is absent.
    void openerEnds(std::optional<int> exitCode)
    {
        if (exitCode) {
            QFile script(m_folder.filePath("xdg-open"));
            ASSERT_TRUE(script.open(QIODevice::WriteOnly));
            script.write(QString("#!/bin/sh\necho \"$1\" > '%1'\nexit %2\n")
                    .arg(m_folder.filePath("opened"))
                    .arg(*exitCode)
                    .toUtf8());
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", m_folder.path().toUtf8());
    }

    QString opened() const
    {
        QFile file(m_folder.filePath("opened"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
    }

    DesktopBrowser browser;

private:
    QTemporaryDir m_folder;
    QByteArray m_path;
};

TEST_F(DesktopBrowserTest, SaysWhenNoBrowserStarts)
{
    struct Case {
        const char* name;
        std::optional<int> exitCode;
    };
    for (const auto& [name, exitCode] : {Case{"no opener", std::nullopt}, Case{"no browser found", 3}}) {
        openerEnds(exitCode);
        bool failed = false;
        browser.open(QUrl("http://127.0.0.1:9/v1/auth/desktop/start?state=x"), [&] { failed = true; });
        EXPECT_TRUE(eventually([&] { return failed; })) << name;
    }
}

TEST_F(DesktopBrowserTest, AnOpenerThatSucceedsOpensThePageAndReportsNothing)
{
    openerEnds(0);
    bool failed = false;
    browser.open(QUrl("http://127.0.0.1:9/v1/auth/desktop/start?state=a%2Bb"), [&] { failed = true; });
    ASSERT_TRUE(eventually([&] { return !opened().isEmpty(); }));
    EXPECT_EQ(opened(), "http://127.0.0.1:9/v1/auth/desktop/start?state=a%2Bb");
    drainEvents();
    EXPECT_FALSE(failed);
}

} // namespace
} // namespace vocto
