#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/render/Renderables.h"

namespace rr {

template <class T>
class TypeInfo;

// A pose and field of view for the main camera. While it is enabled and live (the enabled
// virtual camera of highest priority; the one enabled last among equals), it moves the main
// camera to its object's position and rotation and sets its field of view: in lateUpdate, and
// again right before the world is drawn, so the picture shows where the virtual camera ended
// the frame whichever component moved it. Disabled, it leaves the camera where it was. Switch
// cameras by enabling another.
class VirtualCamera : public Behaviour, private DrawHook {
public:
    int priority = 10;
    float fieldOfView = 60;

    static void describe(TypeInfo<VirtualCamera>& t);
    // The live virtual camera, or null when none is enabled.
    static VirtualCamera* live(World& world);
    bool isLive() const;

    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

private:
    void beforeDraw() override;
    void drive();

    uint64_t enabledAt_ = 0;  // when it was last enabled, in the world's sequence
};

} // namespace rr
