#pragma once
#include <array>
#include <functional>

#include "engine/core/Component.h"

namespace rr {

namespace ui {
class Text;
}

// The volumes panel over the pause panel: master, music and effects, each with a lower and a
// higher button (steps of 10 %) and its value, and a back button. Every change is stored and
// heard at once. Made in code on its own canvas, above the level's.
class VolumesOverlay : public Behaviour {
public:
    // Makes the overlay in the running scene; `onBack` runs when its back button is clicked.
    static VolumesOverlay& open(World& world, std::function<void()> onBack);

    void update() override;

private:
    void build();
    std::array<Ref<ui::Text>, 3> values_;
    std::function<void()> onBack_;
};

} // namespace rr
