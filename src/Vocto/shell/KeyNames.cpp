#include "Vocto/shell/HotKeyManager.h"

#include "VoctoDesktop/Keys.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace vocto {

namespace {

constexpr int firstModifierKey = 54;
constexpr int lastModifierKey = 63;

const std::unordered_map<int, QString>& keyNames()
{
    static const std::unordered_map<int, QString> names{
        {0, "A"},
        {1, "S"},
        {2, "D"},
        {3, "F"},
        {4, "H"},
        {5, "G"},
        {6, "Z"},
        {7, "X"},
        {8, "C"},
        {9, "V"},
        {11, "B"},
        {12, "Q"},
        {13, "W"},
        {14, "E"},
        {15, "R"},
        {16, "Y"},
        {17, "T"},
        {31, "O"},
        {32, "U"},
        {34, "I"},
        {35, "P"},
        {37, "L"},
        {38, "J"},
        {40, "K"},
        {45, "N"},
        {46, "M"},
        {18, "1"},
        {19, "2"},
        {20, "3"},
        {21, "4"},
        {22, "6"},
        {23, "5"},
        {25, "9"},
        {26, "7"},
        {28, "8"},
        {29, "0"},
        {24, "="},
        {27, "-"},
        {30, "]"},
        {33, "["},
        {39, "'"},
        {41, ";"},
        {42, "\\"},
        {43, ","},
        {44, "/"},
        {47, "."},
        {50, "`"},
        {36, "Return"},
        {48, "Tab"},
        {49, "Space"},
        {51, "Delete"},
        {53, "Escape"},
        {54, "Right ⌘"},
        {55, "Left ⌘"},
        {56, "Left ⇧"},
        {57, "Caps Lock"},
        {58, "Left ⌥"},
        {59, "Left ⌃"},
        {60, "Right ⇧"},
        {61, "Right ⌥"},
        {62, "Right ⌃"},
        {63, "Fn"},
        {122, "F1"},
        {120, "F2"},
        {99, "F3"},
        {118, "F4"},
        {96, "F5"},
        {97, "F6"},
        {98, "F7"},
        {100, "F8"},
        {101, "F9"},
        {109, "F10"},
        {103, "F11"},
        {111, "F12"},
        {105, "F13"},
        {107, "F14"},
        {113, "F15"},
        {106, "F16"},
        {123, "←"},
        {124, "→"},
        {125, "↓"},
        {126, "↑"},
    };
    return names;
}

} // namespace

bool HotKeyManager::isModifierKeyCode(int keyCode)
{
    return keyCode >= firstModifierKey && keyCode <= lastModifierKey;
}

QString HotKeyManager::modifierSymbols(quint64 mask)
{
    QString symbols;
    if (mask & VirtualKeys::controlFlag)
        symbols += "⌃";
    if (mask & VirtualKeys::altFlag)
        symbols += "⌥";
    if (mask & VirtualKeys::shiftFlag)
        symbols += "⇧";
    if (mask & VirtualKeys::superFlag)
        symbols += "⌘";
    return symbols;
}

QString HotKeyManager::keyName(int keyCode)
{
    const auto& names = keyNames();
    if (const auto found = names.find(keyCode); found != names.end())
        return found->second;
    return QString("Key %1").arg(keyCode);
}

QString HotKeyManager::shortcutText(int keyCode, quint64 mask)
{
    return isModifierKeyCode(keyCode) ? keyName(keyCode) : modifierSymbols(mask) + keyName(keyCode);
}

QString HotKeyManager::spelledOut(int keyCode, quint64 mask)
{
    // The symbols are those of another keyboard: here they are the keys' own labels.
    static const std::array<std::pair<QString, QString>, 8> words{{
        {"⌃", "Ctrl"},
        {"⌥", "Alt"},
        {"⇧", "Shift"},
        {"⌘", "Super"},
        {"←", "Left Arrow"},
        {"→", "Right Arrow"},
        {"↓", "Down Arrow"},
        {"↑", "Up Arrow"},
    }};
    auto key = keyName(keyCode);
    for (const auto& [symbol, word] : words)
        key.replace(symbol, word);
    if (isModifierKeyCode(keyCode))
        return key;
    QStringList keys;
    for (const auto& symbol : modifierSymbols(mask))
        keys << std::ranges::find(words, QString(symbol), &std::pair<QString, QString>::first)->second;
    keys << key;
    return keys.join('+');
}

} // namespace vocto
