#include "Vocto/shell/TrayInk.h"
#include "VoctoUI/theme/Palette.h"
#include "support/Testing.h"

#include <QPainter>

namespace vocto {
namespace {

using ui::contrastRatio;

TEST(TrayInk, ReadsOnThePanelBehindTheIconInEveryState)
{
    struct Panel {
        QColor color;
        /// What the icon keeps at the least: a panel of middle grey leaves no ink much room.
        double restingContrast;
        double busyContrast;
    };
    for (const auto& [panel, resting, busy] : {Panel{QColor("#dcdad5"), 4.5, 4.5}, Panel{QColor("#1f1f1f"), 4.5, 4.5},
             Panel{QColor("#eff0f1"), 4.5, 4.5}, Panel{QColor("#31363b"), 4.5, 4.5}, Panel{Qt::white, 4.5, 4.5},
             Panel{Qt::black, 4.5, 4.5}, Panel{QColor("#7f7f7f"), 3.0, 1.5}}) {
        const auto where = panel.name().toStdString();
        EXPECT_GE(contrastRatio(tray::ink(VoctoState::idle, std::nullopt, panel), panel), resting) << where;
        for (const auto state : {VoctoState::recording, VoctoState::processing}) {
            EXPECT_GE(contrastRatio(tray::ink(state, std::nullopt, panel), panel), busy) << where;
            EXPECT_NE(tray::ink(state, std::nullopt, panel), tray::ink(VoctoState::idle, std::nullopt, panel)) << where;
        }
    }
}

TEST(TrayInk, TakesTheTraysOwnColourAtRestAndReadsOnAnyPanelWithoutALook)
{
    const QColor announced("#2e3436");
    EXPECT_EQ(tray::ink(VoctoState::idle, announced, std::nullopt), announced);
    EXPECT_EQ(tray::ink(VoctoState::idle, announced, QColor(Qt::black)), announced) << "the tray knows best";
    EXPECT_GE(contrastRatio(tray::ink(VoctoState::recording, announced, std::nullopt), Qt::white), 4.5)
        << "dark ink means a light panel";
    for (const auto state : {VoctoState::idle, VoctoState::recording})
        for (const auto panel : {QColor(Qt::white), QColor(Qt::black)})
            EXPECT_GE(contrastRatio(tray::ink(state, std::nullopt, std::nullopt), panel), 3.0)
                << panel.name().toStdString();
}

TEST(TrayInk, ThePanelIsTheColourOfMostOfThePicture)
{
    QImage picture(22, 26, QImage::Format_ARGB32);
    picture.fill(QColor("#dcdad5"));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor("#262626"), 2));
    painter.drawRoundedRect(7, 3, 8, 13, 4, 4);
    painter.drawLine(11, 19, 11, 24);
    painter.end();
    EXPECT_EQ(tray::panelColor(picture), QColor("#dcdad5"));
    EXPECT_EQ(tray::panelColor(QImage()), std::nullopt);
}

} // namespace
} // namespace vocto
