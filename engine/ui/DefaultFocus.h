#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rr {
template <class T>
class TypeInfo;
}

namespace rr::ui {

class Button;

// On a panel or screen: the button the keyboard's focus starts on when the panel opens, for
// the screen's main action rather than whatever stands first in reading order. `buttons` are
// taken in order and the first one that can be reached wins, so a screen whose main action
// changes names each choice (buy while the bike is for sale, else ride). The UI module's
// navigation honours the panel opened last, and whenever the focus has to move on (the
// focused button went away) it goes to the default of the newest open panel that has one.
class DefaultFocus : public Behaviour {
public:
    static void describe(TypeInfo<DefaultFocus>& t);

    std::vector<Ref<Button>> buttons;

    void onEnable() override;
    // When the panel last opened, on the world's count of panel openings: later is newer.
    uint64_t openedAt() const { return openedAt_; }

private:
    // The world's count of openings, kept class-wide so that two worlds never share it.
    struct Openings {
        uint64_t count = 0;
    };
    uint64_t openedAt_ = 0;
};

} // namespace rr::ui
