#include "game/behaviours/register.h"

#include "engine/scene/Registry.h"
#include "game/behaviours/DummyAgent.h"
#include "game/behaviours/MovingProps.h"
#include "game/behaviours/SampleNavigation.h"
#include "game/behaviours/Spawner.h"
#include "game/behaviours/SpinningProps.h"
#include "game/behaviours/TextureProps.h"

namespace rr {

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
}

} // namespace rr
