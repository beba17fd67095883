#pragma once
#include <string>

#include "engine/core/Component.h"

namespace rr {

namespace ui {
class Text;
}

// A line of text across the top of the screen for a few seconds of real time (it keeps
// counting while the game is frozen): the crash count, a screen that cannot be shown. One per
// scene, made on first use.
class HudNotice : public Behaviour {
public:
    static void show(World& world, const std::string& text, float seconds = 2.5f);
    // The text on screen now; empty when nothing shows.
    static std::string shown(World& world);

    void update() override;

private:
    void build();
    // Lays the box out for the screen's shape.
    void place();
    Ref<GameObject> box_;
    Ref<ui::Text> text_;
    float left_ = 0;
};

} // namespace rr
