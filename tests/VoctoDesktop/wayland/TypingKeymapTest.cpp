#include "VoctoDesktop/wayland/TypingKeymap.h"

#include "support/Testing.h"

#include <xkbcommon/xkbcommon.h>

namespace vocto::wayland {
namespace {

/// What the keys give on the keymap as the compositor compiles it.
QString typedOn(const TypedRun& run)
{
    const auto context = std::unique_ptr<xkb_context, decltype(&xkb_context_unref)>(
        xkb_context_new(XKB_CONTEXT_NO_FLAGS), &xkb_context_unref);
    const auto keymap = std::unique_ptr<xkb_keymap, decltype(&xkb_keymap_unref)>(
        xkb_keymap_new_from_string(
            context.get(), run.keymap.constData(), XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS),
        &xkb_keymap_unref);
    if (!keymap)
        return "(the keymap does not compile)";
    const auto state =
        std::unique_ptr<xkb_state, decltype(&xkb_state_unref)>(xkb_state_new(keymap.get()), &xkb_state_unref);
    QString text;
    for (const auto key : run.keys) {
        const auto symbol = xkb_state_key_get_one_sym(state.get(), xkb_keycode_t(key + 8));
        const auto character = symbol == XKB_KEY_Return ? U'\n' : char32_t(xkb_keysym_to_utf32(symbol));
        text += character ? QString::fromUcs4(&character, 1) : QString("(none)");
    }
    return text;
}

TEST(TypingKeymap, EveryCharacterComesFromItsOwnKeyWithoutModifiers)
{
    struct Case {
        QString text;
        QString typed;
        std::size_t runs;
    };
    QString manyKinds;
    for (char32_t character = U'À'; character < U'À' + 300; ++character)
        manyKinds += QString::fromUcs4(&character, 1);
    for (const auto& [text, typed, runs] : std::vector<Case>{
             {"Hello, world!", "Hello, world!", 1},
             {"Привіт, ґанок — «так» 👋🎉\n\tend", "Привіт, ґанок — «так» 👋🎉\n\tend", 1},
             // Control characters other than line breaks and tabs are no text.
             {QString("a\rb") + QChar(0x7) + "c", "abc", 1},
             {"", "", 0},
             // More kinds of characters than one keymap holds: a keymap for each part, in order.
             {manyKinds + "A" + manyKinds.left(3), manyKinds + "A" + manyKinds.left(3), 2},
         }) {
        SCOPED_TRACE(text.left(40).toStdString());
        const auto plan = planTyping(text);
        EXPECT_EQ(plan.size(), runs);
        QString all;
        for (const auto& run : plan) {
            all += typedOn(run);
            for (const auto key : run.keys) {
                EXPECT_GE(key, 1);
                EXPECT_LE(key, keysPerKeymap);
            }
        }
        EXPECT_EQ(all, typed);
    }
}

TEST(TypingKeymap, TheUsKeymapHasThePasteKeys)
{
    const auto keymap = usKeymap();
    EXPECT_THAT(QString::fromUtf8(keymap), HasText("Insert"));
    EXPECT_THAT(QString::fromUtf8(keymap), HasText("Shift"));
}

} // namespace
} // namespace vocto::wayland
