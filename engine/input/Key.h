#pragma once
#include <optional>
#include <string_view>

namespace rr {

// The keys game code can ask about, named as scene files and scenarios spell them.
enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    Space, Escape, Return, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Minus, Equals, Comma, Period, Slash,
    Count
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// "F", "LeftArrow", "Space", "Alpha1" (or "1"), "Return" (or "Enter"); case does not matter.
std::optional<Key> keyFromName(std::string_view name);
// The key's canonical name ("LeftArrow").
std::string_view keyName(Key key);

} // namespace rr
