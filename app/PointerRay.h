#pragma once
#include "engine/core/WorldModule.h"

namespace rr {

class World;

// Each frame, hands the physics world the camera ray under the pointer, so colliders hear
// when the mouse enters and leaves them. Added after the window pumps its events.
class PointerRay : public WorldModule {
public:
    explicit PointerRay(World& world) : world_(world) {}
    void beginFrame() override;

private:
    World& world_;
};

} // namespace rr
