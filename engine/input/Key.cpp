#include "engine/input/Key.h"

#include <array>
#include <cctype>

namespace rr {

namespace {

// In the enum's order.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "LeftArrow", "RightArrow", "UpArrow", "DownArrow",
    "Space", "Escape", "Return", "Tab", "Backspace", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "Minus", "Equals", "Comma", "Period", "Slash",
};

struct Alias {
    std::string_view name;
    Key key;
};
constexpr Alias kAliases[] = {
    {"0", Key::Alpha0}, {"1", Key::Alpha1}, {"2", Key::Alpha2}, {"3", Key::Alpha3}, {"4", Key::Alpha4},
    {"5", Key::Alpha5}, {"6", Key::Alpha6}, {"7", Key::Alpha7}, {"8", Key::Alpha8}, {"9", Key::Alpha9},
    {"Enter", Key::Return}, {"Left", Key::LeftArrow}, {"Right", Key::RightArrow},
    {"Up", Key::UpArrow}, {"Down", Key::DownArrow},
};

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

std::optional<Key> keyFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (sameIgnoringCase(kNames[i], name)) return static_cast<Key>(i);
    for (const Alias& a : kAliases)
        if (sameIgnoringCase(a.name, name)) return a.key;
    return std::nullopt;
}

std::string_view keyName(Key key) {
    const int i = static_cast<int>(key);
    return i >= 0 && i < kKeyCount ? kNames[i] : std::string_view("None");
}

} // namespace rr
