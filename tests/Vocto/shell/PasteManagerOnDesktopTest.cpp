#include "Vocto/shell/PasteManager.h"

#include "TestDesktop.h"
#include "VoctoDesktop/x11/CoreKeymap.h"
#include "VoctoDesktop/x11/ForeignPrograms.h"
#include "VoctoDesktop/x11/LayoutKeymap.h"
#include "VoctoDesktop/x11/WindowPing.h"
#include "VoctoDesktop/x11/X11Clipboard.h"
#include "VoctoDesktop/x11/X11Keyboard.h"
#include "support/Testing.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include <xcb/xcb.h>

namespace vocto {
namespace {

/// 500 characters of Latin, Cyrillic, Ukrainian letters that a Russian layout lacks and the reverse, digits,
/// punctuation and emoji beyond the Basic Multilingual Plane, the same every time; for a multi-line field, line breaks
/// and tabs too.
QString mixedText(bool withLineBreaks)
{
    const auto pool = QString("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,!?-'\"()"
                              "абвгдежзийклмнопрстуфхцчшщьюяАБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЬЮЯґєіїҐЄІЇыэёъЫЭЁЪ’«»—")
                          .toUcs4()
        + QString("😀🎉👍🚀🇺🌻🔥🙂").toUcs4();
    QList<char32_t> characters;
    std::uint32_t seed = 20240611;
    while (characters.size() < 500) {
        seed = (seed * 1103515245) + 12345;
        const auto pick = (seed >> 8) % (pool.size() + (withLineBreaks ? 8 : 0));
        const auto size = static_cast<std::uint32_t>(pool.size());
        characters << (pick < size ? pool[pick] : pick < size + 6 ? U'\n' : U'\t');
    }
    return QString::fromUcs4(characters.data(), characters.size());
}

/// Counts the requests for our clipboard that Qt answers.
class SelectionRequests final : public QAbstractNativeEventFilter {
public:
    int count = 0;

    SelectionRequests() { QCoreApplication::instance()->installNativeEventFilter(this); }
    ~SelectionRequests() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type == "xcb_generic_event_t"
            && (static_cast<xcb_generic_event_t*>(message)->response_type & 0x7f) == XCB_SELECTION_REQUEST)
            ++count;
        return false;
    }
};

using Case = std::tuple<const char*, PasteMethod>;

class PasteManagerOnDesktop : public testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        runTool("setxkbmap", {std::get<0>(GetParam())});
        settings.setPasteMethod(std::get<1>(GetParam()));
    }

    bool usesClipboard() const
    {
        const auto method = std::get<1>(GetParam());
        return method == PasteMethod::automatic || method == PasteMethod::clipboard;
    }

    TestSettings data;
    SettingsManager& settings = data.settings;
    SystemClock clock;
    x11::Connection connection;
    X11Clipboard clipboard;
    X11Keyboard keyboard{connection, clock};
    PasteManager manager{settings, clipboard, keyboard};
};

TEST_P(PasteManagerOnDesktop, mixedTextArrivesUnchangedInATerminal)
{
    const Terminal terminal;
    const auto text = mixedText(true);
    const auto spareKeys = x11::CoreKeymap(connection).spareKeys();

    await(manager.paste(text));

    EXPECT_TRUE(terminal.receives(text)) << differenceOf(text, terminal.received());
    EXPECT_EQ(focusedWindow(), terminal.window());
    EXPECT_EQ(x11::CoreKeymap(connection).spareKeys(), spareKeys) << "the borrowed key codes are free again";
}

TEST_P(PasteManagerOnDesktop, mixedTextArrivesUnchangedInAGtkField)
{
    TextField field;
    const auto text = mixedText(false);
    const SelectionRequests requests;

    await(manager.paste(text));
    if (usesClipboard())
        ASSERT_TRUE(eventually([&] { return requests.count > 0; }));
    // Once the field has answered, it has read our keys, and the clipboard's answer too.
    x11::WindowPing ping(connection, clock);
    EXPECT_TRUE(await(ping.ping(field.window().toUInt(), 5s)));

    EXPECT_EQ(focusedWindow(), field.window());
    const auto received = field.submit();
    EXPECT_EQ(received, text) << differenceOf(text, received);
}

INSTANTIATE_TEST_SUITE_P(Layouts, PasteManagerOnDesktop,
    testing::Combine(testing::Values("us", "ua"),
        testing::Values(
            PasteMethod::automatic, PasteMethod::clipboard, PasteMethod::keystroke, PasteMethod::charInput)),
    [](const testing::TestParamInfo<Case>& info) {
        return std::string(std::get<0>(info.param)) + "_" + rawValue(std::get<1>(info.param)).toStdString();
    });

} // namespace
} // namespace vocto

namespace vocto {
namespace {

/// The user may still hold a modifier of the hotkey, or have Caps Lock on: neither changes what arrives.
TEST(PasteManagerHeldKeysOnDesktop, heldModifiersAndCapsLockChangeNothing)
{
    TestSettings data;
    SystemClock clock;
    x11::Connection connection;
    X11Clipboard clipboard;
    X11Keyboard keyboard{connection, clock};
    PasteManager manager{data.settings, clipboard, keyboard};
    const Terminal terminal;
    runTool("xdotool", {"key", "Caps_Lock"});
    const auto capsLockOn = [&] { return x11::LayoutKeymap(connection).isCapsLockOn(); };
    ASSERT_TRUE(capsLockOn());

    QString expected;
    for (const auto method : {PasteMethod::keystroke, PasteMethod::charInput, PasteMethod::clipboard}) {
        data.settings.setPasteMethod(method);
        runTool("xdotool", {"keydown", "alt"});
        const auto text = QString("Hello, Привіт %1 👋\n").arg(rawValue(method));
        await(manager.paste(text));
        expected += text;
        EXPECT_TRUE(terminal.receives(expected)) << differenceOf(expected, terminal.received());
    }
    EXPECT_TRUE(capsLockOn());
}

/// Texts one after the other into one window arrive apart, as the desktop tells the windows apart.
TEST(PasteManagerSpacingOnDesktop, aSpaceSeparatesTextsInARowInOneWindowOnly)
{
    TestSettings data;
    SystemClock clock;
    x11::Connection connection;
    X11Clipboard clipboard;
    X11Keyboard keyboard{connection, clock};
    PasteManager manager{data.settings, clipboard, keyboard};
    for (const auto method : {PasteMethod::clipboard, PasteMethod::keystroke}) {
        SCOPED_TRACE(rawValue(method).toStdString());
        data.settings.setPasteMethod(method);
        {
            const Terminal terminal;
            await(manager.paste("young man."));
            // As a dictation takes its time, the terminal has asked for the clipboard before the next one.
            EXPECT_TRUE(terminal.receives("young man.")) << terminal.received().toStdString();
            await(manager.paste("Unless"));
            EXPECT_TRUE(terminal.receives("young man. Unless")) << terminal.received().toStdString();
        }
        const Terminal another;
        await(manager.paste("Він"));
        EXPECT_TRUE(another.receives("Він")) << another.received().toStdString();
    }
}

} // namespace
} // namespace vocto
