#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/SceneEvent.h"

namespace rr {

template <class T>
class TypeInfo;

// Marks an object that missiles and beams can hit (it needs a collider). While the mouse
// pointer is over it the pointer shows `cursorTexture` and the object counts as aimed at.
// A hit raises `onHit`, the scene's own wiring (a target counter, a sound); with
// `destroyOnHit` the object goes `destroyDelay` seconds after its first hit.
class Enemy : public Behaviour {
public:
    static void describe(TypeInfo<Enemy>& t);

    std::string cursorTexture = "crosshair";
    int cursorMode = 0;
    Vec2 hotSpot{16, 16};
    bool targeted = false;
    SceneEvent onHit;
    bool destroyOnHit = false;
    float destroyDelay = 0.5f;

    void onMouseEnter() override;
    void onMouseExit() override;
    void onDisable() override;

    // A missile or a beam reached it.
    void wasHit();

private:
    bool hit_ = false;
};

} // namespace rr
