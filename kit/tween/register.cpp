/*
 * Makes the authored tween components known to the registry under their scene file names.
 */
#include "kit/tween/register.h"

#include "engine/scene/Registry.h"
#include "kit/tween/AuthoredTween.h"

namespace rr {

void registerTweenKitTypes(Registry& registry) {
    registry.add<tween::TweenAnimation>("TweenAnimation");
    registry.add<tween::TweenPath>("TweenPath");
}

} // namespace rr
