#include "support/Testing.h"

#include "VoctoUI/Kit.h"
#include "VoctoUI/controls/ToastType.h"
#include "VoctoUI/icons/IconProvider.h"
#include "VoctoUI/theme/DesktopColorScheme.h"
#include "VoctoUI/theme/Palette.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

namespace vocto::ui {
namespace {

TEST(Palette, TextStaysReadableOnEveryBackgroundInBothSchemes)
{
    for (const auto scheme : {ColorScheme::light, ColorScheme::dark}) {
        const auto& colors = Palette::of(scheme);
        const std::string name = scheme == ColorScheme::dark ? "dark" : "light";
        const std::array grounds{colors.background, colors.cardBackground, colors.surface, colors.sidebarBackground,
            colors.surfaceTintedStart, colors.surfaceTintedEnd};
        const std::array inks{colors.textPrimary, colors.textSecondary, colors.accent, colors.semanticError,
            colors.semanticSuccess, colors.semanticWarning};
        for (const auto& ground : grounds) {
            for (const auto& ink : inks)
                EXPECT_GE(contrastRatio(ink, ground), 4.5)
                    << name << ": " << ink.name().toStdString() << " on " << ground.name().toStdString();
            EXPECT_GE(contrastRatio(colors.focus, ground), 3.0) << name << ": the focus ring";
            EXPECT_GE(contrastRatio(colors.control, ground), 3.0) << name << ": a control's mark";
        }
        EXPECT_GE(contrastRatio(colors.onAccent, colors.accent), 4.5) << name << ": text on the accent";
        // A control's edge is drawn on a card or on the border's own colour, where a row is pressed.
        EXPECT_GE(contrastRatio(colors.control, colors.border), 3.0) << name << ": a control on a pressed row";
    }
}

// What the pages lay over their colours: an ink at some opacity, or a tint over a ground.
QColor over(const QColor& ink, double opacity, const QColor& ground)
{
    const auto mix = [&](double top, double bottom) { return top * opacity + bottom * (1 - opacity); };
    return QColor::fromRgbF(float(mix(ink.redF(), ground.redF())), float(mix(ink.greenF(), ground.greenF())),
        float(mix(ink.blueF(), ground.blueF())));
}

TEST(Palette, TheMixedColoursOfThePagesStayReadableInBothSchemes)
{
    for (const auto scheme : {ColorScheme::light, ColorScheme::dark}) {
        const auto& colors = Palette::of(scheme);
        const std::string name = scheme == ColorScheme::dark ? "dark" : "light";
        const auto selectedRow = over(colors.accent, 0.15, colors.sidebarBackground);
        const auto chosenEntry = over(colors.accent, 0.15, colors.cardBackground);
        const auto toneChip = scheme == ColorScheme::dark ? over(QColor(Qt::white), 0.15, colors.accent)
                                                          : over(QColor(Qt::black), 0.12, colors.accent);
        const std::vector<std::tuple<const char*, QColor, QColor, double>> cases{
            {"the hero card's words", over(colors.onAccent, 0.85, colors.accent), colors.accent, 4.5},
            {"the tone on its chip", colors.onAccent, toneChip, 4.5},
            {"the chosen page's title", colors.accent, selectedRow, 4.5},
            {"an entry of an open list", colors.textPrimary, chosenEntry, 4.5},
            {"a check box on a chosen entry", colors.control, chosenEntry, 3},
            {"the badge's figure", colors.accent, colors.surfaceTintedStart, 4.5},
            {"a banner's warning", colors.semanticWarning, over(colors.semanticWarning, 0.1, colors.background), 3},
        };
        for (const auto& [what, ink, ground, least] : cases)
            EXPECT_GE(contrastRatio(ink, ground), least) << name << ": " << what;
    }
}

TEST(DesktopColorScheme, ReadsTheVariantThatGtkThemeNames)
{
    EXPECT_EQ(schemeOfGtkTheme(""), std::nullopt);
    EXPECT_EQ(schemeOfGtkTheme("Adwaita"), ColorScheme::light);
    EXPECT_EQ(schemeOfGtkTheme("Adwaita:dark"), ColorScheme::dark);
    EXPECT_EQ(schemeOfGtkTheme("Arc-Dark"), ColorScheme::dark);
}

TEST(IconProvider, DrawsEverySymbolOfTheTableInTheColourAskedFor)
{
    QFile table(VOCTO_SOURCE_DIR "/src/VoctoUI/icons/symbols.txt");
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    IconProvider provider;
    int symbols = 0;
    for (const auto& line : QString::fromUtf8(table.readAll()).split('\n', Qt::SkipEmptyParts)) {
        if (line.startsWith('#'))
            continue;
        const auto symbol = line.section(' ', 0, 0);
        QSize size;
        // Unpremultiplied, so that the faint edges of thin strokes keep the colour too.
        const auto image = provider.requestImage(symbol + "?color=%23a44a26", &size, QSize(24, 24))
                               .convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(size, QSize(24, 24));
        QRgb inkiest = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                inkiest = qAlpha(image.pixel(x, y)) > qAlpha(inkiest) ? image.pixel(x, y) : inkiest;
        EXPECT_GT(qAlpha(inkiest), 128) << symbol.toStdString();
        EXPECT_NEAR(qRed(inkiest), 0xa4, 8) << symbol.toStdString();
        EXPECT_NEAR(qGreen(inkiest), 0x4a, 8) << symbol.toStdString();
        ++symbols;
    }
    EXPECT_GT(symbols, 20);
    EXPECT_FALSE(IconProvider::knows("no.such.symbol"));
}

class Kit : public testing::Test {
protected:
    Kit() { installKit(m_engine); }

    /// The item that `qml` makes, failing the test on any warning.
    std::unique_ptr<QObject> create(const QByteArray& qml)
    {
        QQmlComponent component(&m_engine);
        component.setData(
            "import QtQuick\nimport QtQuick.Controls.Basic as Basic\nimport Vocto.UI\n" + qml, QUrl("qrc:/test.qml"));
        std::unique_ptr<QObject> object(component.create());
        EXPECT_TRUE(object) << component.errorString().toStdString();
        return object;
    }

    QQmlEngine m_engine;
};

TEST_F(Kit, EveryControlLoadsWithoutAWarning)
{
    const LogCapture log;
    for (const QByteArray qml : {
             "VoctoButton { text: 'Save'; role: VoctoButton.Role.Primary; symbol: 'checkmark.circle.fill' }",
             "VoctoTextField { placeholderText: 'Name' }",
             "Card { Text { text: 'inside' } }",
             "EmptyStateView { title: 'Nothing yet'; description: 'Dictate something.' }",
             "EmbroideryDivider { width: 400; compact: true }",
             "Item { width: 300; height: 200; ToastHost {} }",
             "Icon { symbol: 'house' }",
             "ChoiceDelegate { owner: Basic.ComboBox {} index: 0; modelData: 'Formal' }",
         })
        EXPECT_TRUE(create(qml)) << qml.toStdString();
    drainEvents();
    EXPECT_EQ(log.text(), "");
}

TEST_F(Kit, ANoticeShowsItsTextAndANewerOneReplacesIt)
{
    const auto root = create("Item { width: 400; height: 300; ToastHost { objectName: 'host' } }");
    ASSERT_TRUE(root);
    auto* host = root->findChild<QObject*>("host");
    ASSERT_TRUE(host);
    const auto shownText = [&] {
        for (auto* item : host->findChildren<QQuickItem*>())
            if (item->metaObject()->indexOfProperty("elide") >= 0)
                return item->property("text").toString();
        return QString();
    };
    host->setProperty("toast", QVariant::fromValue(ToastType::error("No speech detected. Try again.")));
    EXPECT_EQ(shownText(), "No speech detected. Try again.");
    host->setProperty("toast", QVariant::fromValue(ToastType::success("Transcribed: 2 words")));
    EXPECT_EQ(shownText(), "Transcribed: 2 words");
}

TEST_F(Kit, APageNoticeGoesAboveTheWindowNoticeWhileThatIsShown)
{
    const LogCapture log;
    const auto root = create("Item { width: 600; height: 400;"
                             " Item { x: 200; width: 400; height: 400; ToastHost { objectName: 'page' } }"
                             " ToastHost { objectName: 'window'; level: ToastHost.Level.Window } }");
    ASSERT_TRUE(root);
    const auto banner = [&](const char* host) {
        for (auto* item : root->findChild<QObject*>(host)->findChildren<QQuickItem*>())
            if (item->metaObject()->indexOfProperty("radius") >= 0)
                return item->mapRectToScene(item->boundingRect());
        return QRectF();
    };
    root->findChild<QObject*>("page")->setProperty("toast", QVariant::fromValue(ToastType::success("Level up")));
    EXPECT_EQ(banner("page").bottom(), 400 - 32) << "alone, at the bottom";
    root->findChild<QObject*>("window")->setProperty("toast", QVariant::fromValue(ToastType::error("Too short")));
    EXPECT_EQ(banner("window").bottom(), 400 - 32);
    EXPECT_LT(banner("page").bottom(), banner("window").top()) << "the page's notice over the window's";
    EXPECT_EQ(log.text(), "");
}

TEST_F(Kit, TextFromOutsideIsDrawnAsPlainText)
{
    const std::vector<std::pair<QByteArray, int>> cases{
        {"EmptyStateView { title: '<b>bold</b>'; description: '<a href=\"x\">link</a>' }", 2},
        {"ChoiceDelegate { owner: Basic.ComboBox {} index: 0; modelData: '<img src=\"http://127.0.0.1:9/x.png\">' }",
            1},
    };
    for (const auto& [qml, texts] : cases) {
        const auto view = create(qml);
        ASSERT_TRUE(view) << qml.toStdString();
        int plain = 0;
        for (auto* item : view->findChildren<QQuickItem*>()) {
            if (item->metaObject()->indexOfProperty("textFormat") >= 0) {
                EXPECT_EQ(item->property("textFormat").toInt(), 0) << qml.toStdString(); // Text.PlainText
                ++plain;
            }
        }
        EXPECT_GE(plain, texts) << qml.toStdString();
    }
}

} // namespace
} // namespace vocto::ui
