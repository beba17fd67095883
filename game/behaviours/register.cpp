/*
 * Ties the type names written in scene files to the classes behind them, all in one function.
 * Components go straight into the Registry, while behaviours of animation states go into its
 * StateBehaviourTypes part, because they are attached to a state and not to an object.
 */
#include "game/behaviours/register.h"

#include "engine/animation/StateBehaviourTypes.h"
#include "engine/scene/Registry.h"
#include "game/behaviours/ActionCamera.h"
#include "game/behaviours/ActivationTriggers.h"
#include "game/behaviours/BasicHitCheck.h"
#include "game/behaviours/DummyAgent.h"
#include "game/behaviours/MovingProps.h"
#include "game/behaviours/ParticleTuning.h"
#include "game/behaviours/RootMotionOff.h"
#include "game/behaviours/SampleNavigation.h"
#include "game/behaviours/SceneEvents.h"
#include "game/behaviours/ScreenshotKey.h"
#include "game/behaviours/Spawner.h"
#include "game/behaviours/SpinningProps.h"
#include "game/behaviours/TextureProps.h"

namespace rr {

// A new component in this folder needs a line here before a scene can use it by name. The string
// is separate from the class name, so renaming a class leaves scenes working as long as its string
// stays. Odd spellings such as "RotattionScript" and "screns" must therefore be kept as they are.
void registerBehaviourTypes(Registry& registry) {
    registry.add<RotateGlow>("RotateGlow");
    registry.add<RadialAngler>("RadialAngler");
    registry.add<RotateItAll>("RotateItAll");
    registry.add<RotattionScript>("RotattionScript");
    registry.add<UpDownMovements>("UpDownMovements");
    registry.add<BackAndForth>("BackAndForth");
    registry.add<zerpos>("zerpos");
    registry.add<MathScript>("MathScript");
    registry.add<Spawner>("Spawner");
    registry.add<SampleNavigation>("SampleNavigation");
    registry.add<DummyAgent>("DummyAgent");
    registry.add<DisableThisGameobject>("DisableThisGameobject");
    registry.add<WhenToEnable>("WhenToEnable");
    registry.add<OnEnableEvent>("OnEnableEvent");
    registry.add<onDisableEvent>("onDisableEvent");
    registry.add<callSceneEvent>("callSceneEvent");
    registry.add<TriggerTween>("TriggerTween");
    registry.add<TurnActivation>("TurnActivation");
    registry.add<textActivate>("textActivate");
    registry.add<ActiveObj>("ActiveObj");
    registry.add<colliderCollisionOperation>("colliderCollisionOperation");
    registry.add<GateOpened>("GateOpened");
    registry.add<particleSimulationSpeed>("particleSimulationSpeed");
    registry.add<killParticle>("killParticle");
    registry.add<screns>("screns");
    registry.add<AbilityController>("AbilityController");
    // Behaviours of animation states, which scene files attach in a state's "behaviours".
    StateBehaviourTypes& states = registry.part<StateBehaviourTypes>();
    // The class alone is enough here, since RootMotionOff has no settings of its own.
    states.add<RootMotionOff>("RootMotionOff");
    // Registered through a function, BasicHitCheck::fromFile, in place of a template argument.
    states.add("BasicHitCheck", &BasicHitCheck::fromFile);
}

} // namespace rr
