#include "Vocto/shell/HotKeyManager.h"

#include "VoctoDesktop/Keys.h"

#include <QCoreApplication>

#include <unordered_map>

namespace vocto {

namespace {

constexpr int firstModifierKey = 54;
constexpr int lastModifierKey = 63;

/// Each key by its label on the keyboard; a modifier on its own says which side it is on.
const std::unordered_map<int, const char*>& keyNames()
{
    static const std::unordered_map<int, const char*> names{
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
        {36, "Enter"},
        {48, "Tab"},
        {49, "Space"},
        {51, "Backspace"},
        {53, "Esc"},
        {54, QT_TRANSLATE_NOOP("vocto::HotKeyManager", "Right Super")},
        {55, QT_TRANSLATE_NOOP("vocto::HotKeyManager", "Left Super")},
        {56, QT_TRANSLATE_NOOP("vocto::HotKeyManager", "Left Shift")},
        {57, "Caps Lock"},
        {58, QT_TRANSLATE_NOOP("vocto::HotKeyManager", "Left Alt")},
        {59, QT_TRANSLATE_NOOP("vocto::HotKeyManager", "Left Ctrl")},
        {60, QT_TRANSLATE_NOOP("vocto::HotKeyManager", "Right Shift")},
        {61, QT_TRANSLATE_NOOP("vocto::HotKeyManager", "Right Alt")},
        {62, QT_TRANSLATE_NOOP("vocto::HotKeyManager", "Right Ctrl")},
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
        {123, QT_TRANSLATE_NOOP("vocto::HotKeyManager", "Left Arrow")},
        {124, QT_TRANSLATE_NOOP("vocto::HotKeyManager", "Right Arrow")},
        {125, QT_TRANSLATE_NOOP("vocto::HotKeyManager", "Down Arrow")},
        {126, QT_TRANSLATE_NOOP("vocto::HotKeyManager", "Up Arrow")},
    };
    return names;
}

} // namespace

bool HotKeyManager::isModifierKeyCode(int keyCode)
{
    return keyCode >= firstModifierKey && keyCode <= lastModifierKey;
}

QStringList HotKeyManager::modifierNames(quint64 mask)
{
    QStringList names;
    if (mask & VirtualKeys::controlFlag)
        names << "Ctrl";
    if (mask & VirtualKeys::altFlag)
        names << "Alt";
    if (mask & VirtualKeys::shiftFlag)
        names << "Shift";
    if (mask & VirtualKeys::superFlag)
        names << "Super";
    return names;
}

QString HotKeyManager::keyName(int keyCode)
{
    const auto& names = keyNames();
    if (const auto found = names.find(keyCode); found != names.end())
        return tr(found->second);
    return tr("Key %1").arg(keyCode);
}

QString HotKeyManager::shortcutText(int keyCode, quint64 mask)
{
    if (isModifierKeyCode(keyCode))
        return keyName(keyCode);
    return (modifierNames(mask) << keyName(keyCode)).join('+');
}

} // namespace vocto
