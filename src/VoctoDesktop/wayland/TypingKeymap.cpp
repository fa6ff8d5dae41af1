#include "VoctoDesktop/wayland/TypingKeymap.h"

#include <xkbcommon/xkbcommon.h>

#include <QHash>

#include <memory>

namespace vocto::wayland {

namespace {

/// The symbol that gives the character, or none for a control character that no program takes as text.
xkb_keysym_t symbolOf(char32_t character)
{
    switch (character) {
    case U'\n':
        return XKB_KEY_Return;
    case U'\t':
        return XKB_KEY_Tab;
    default:
        break;
    }
    if (character < 0x20 || (character >= 0x7f && character < 0xa0))
        return XKB_KEY_NoSymbol;
    return xkb_utf32_to_keysym(character);
}

QByteArray keymapOf(const std::vector<xkb_keysym_t>& symbols)
{
    QByteArray keycodes;
    QByteArray keys;
    for (int index = 0; index < int(symbols.size()); ++index) {
        char name[64];
        if (xkb_keysym_get_name(symbols[std::size_t(index)], name, sizeof name) <= 0)
            continue;
        // Key k is evdev code k + 1, which X numbers k + 9.
        const auto key = QByteArray::number(index);
        keycodes += "  <K" + key + "> = " + QByteArray::number(index + 9) + ";\n";
        keys += "  key <K" + key + "> { [ " + name + " ] };\n";
    }
    return "xkb_keymap {\n"
           "xkb_keycodes \"vocto\" {\n  minimum = 8;\n  maximum = 255;\n"
        + keycodes
        + "};\n"
          "xkb_types \"vocto\" { include \"complete\" };\n"
          "xkb_compatibility \"vocto\" { include \"complete\" };\n"
          "xkb_symbols \"vocto\" {\n"
        + keys + "};\n};\n";
}

} // namespace

std::vector<TypedRun> planTyping(const QString& text)
{
    std::vector<TypedRun> runs;
    std::vector<xkb_keysym_t> symbols;
    QHash<xkb_keysym_t, int> keyOf;
    std::vector<int> keys;
    const auto finish = [&] {
        if (!keys.empty())
            runs.push_back({keymapOf(symbols), std::move(keys)});
        symbols.clear();
        keyOf.clear();
        keys.clear();
    };
    for (const auto character : text.toUcs4()) {
        const auto symbol = symbolOf(character);
        if (symbol == XKB_KEY_NoSymbol)
            continue;
        auto key = keyOf.constFind(symbol);
        if (key == keyOf.constEnd()) {
            if (int(symbols.size()) == keysPerKeymap)
                finish();
            symbols.push_back(symbol);
            key = keyOf.insert(symbol, int(symbols.size()));
        }
        keys.push_back(*key);
    }
    finish();
    return runs;
}

QByteArray usKeymap()
{
    struct Deleter {
        void operator()(xkb_context* context) const { xkb_context_unref(context); }
        void operator()(xkb_keymap* keymap) const { xkb_keymap_unref(keymap); }
        void operator()(char* text) const { std::free(text); }
    };
    const std::unique_ptr<xkb_context, Deleter> context(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
    if (!context)
        return {};
    const xkb_rule_names names{
        .rules = nullptr, .model = "pc105", .layout = "us", .variant = nullptr, .options = nullptr};
    const std::unique_ptr<xkb_keymap, Deleter> keymap(
        xkb_keymap_new_from_names(context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (!keymap)
        return {};
    const std::unique_ptr<char, Deleter> text(xkb_keymap_get_as_string(keymap.get(), XKB_KEYMAP_FORMAT_TEXT_V1));
    return text ? QByteArray(text.get()) : QByteArray();
}

} // namespace vocto::wayland
