/*
 * Slides a material's main texture along u every frame, using the renderer that start() looked up
 * on the same object.
 */
#include "game/hud/RoadArrowMove.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/TypeInfo.h"

namespace rr {

void RoadArrowMove::describe(TypeInfo<RoadArrowMove>& t) {
    t.field("scrollspeed", &RoadArrowMove::scrollspeed).field("rend", &RoadArrowMove::rend);
}

void RoadArrowMove::start() { rend = Ref<MeshRenderer>(gameObject().getComponent<MeshRenderer>()); }

void RoadArrowMove::update() {
    if (!rend) return;
    // Worked out from total game time rather than summed per frame: at 0.5, three seconds give
    // -1.5.
    const float along = -static_cast<float>(world().time().time) * scrollspeed;
    rend->material().setMainTextureOffset({along, 0});
}

} // namespace rr
