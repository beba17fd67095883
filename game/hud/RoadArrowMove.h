#pragma once
#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;
class MeshRenderer;

// Scrolls the arrows painted on the road: the main texture of the arrow's own material copy
// moves along u by `scrollspeed` texture widths per second of game time, so the arrows run
// along the road at a constant rate (and stand still while the game is frozen).
class RoadArrowMove : public Behaviour {
public:
    static void describe(TypeInfo<RoadArrowMove>& t);

    float scrollspeed = 0.5f;
    Ref<MeshRenderer> rend;

    void start() override;
    void update() override;
};

} // namespace rr
