/*
 * Fills one registry by passing it through the register function of each engine, kit and game
 * module included above. A new module needs both its header and its call here before its types can
 * be found in a registry filled this way.
 */
#include "app/RegisterAll.h"

#include "engine/animation/register.h"
#include "engine/audio/register.h"
#include "engine/input/register.h"
#include "engine/nav/register.h"
#include "engine/physics/register.h"
#include "engine/render/register.h"
#include "engine/scene/Registry.h"
#include "engine/ui/register.h"
#include "game/ads/register.h"
#include "game/behaviours/register.h"
#include "game/camera/register.h"
#include "game/hud/register.h"
#include "game/menu/register.h"
#include "game/play/register.h"
#include "game/replay/register.h"
#include "game/services/register.h"
#include "game/track/register.h"
#include "game/vehicle/register.h"
#include "kit/bike/register.h"
#include "kit/camera/register.h"
#include "kit/input/register.h"
#include "kit/tween/register.h"

namespace rr {

void registerAllTypes(Registry& registry) {
    registerSceneTypes(registry);
    registerAnimationTypes(registry);
    registerAudioTypes(registry);
    registerInputTypes(registry);
    registerPhysicsTypes(registry);
    registerNavTypes(registry);
    registerRenderTypes(registry);
    registerUiTypes(registry);
    // The kit's modules follow the engine's. Kit and game each have a camera module, so
    // registerCameraKitTypes here does not stand in for registerCameraTypes below.
    registerBikeKitTypes(registry);
    registerCameraKitTypes(registry);
    registerInputKitTypes(registry);
    registerTweenKitTypes(registry);
    // The game's own modules, one call for each of the ten game headers.
    registerPlayTypes(registry);
    registerReplayTypes(registry);
    registerMenuTypes(registry);
    registerCameraTypes(registry);
    registerHudTypes(registry);
    registerVehicleTypes(registry);
    registerTrackTypes(registry);
    registerAdsTypes(registry);
    registerServicesTypes(registry);
    registerBehaviourTypes(registry);
}

} // namespace rr
