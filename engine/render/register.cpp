#include "engine/render/register.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderCodecs.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Scenery.h"
#include "engine/render/Terrain.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Registry.h"
#include "engine/shapes/ShapeCodecs.h"

namespace rr {

void registerRenderTypes(Registry& registry) {
    registry.add<Camera>("Camera");
    registry.add<Light>("Light");
    registry.add<LineRenderer>("LineRenderer");
    registry.add<MeshRenderer>("MeshRenderer");
    registry.add<ParticleSystem>("ParticleSystem");
    registry.add<RenderSettings>("RenderSettings");
    registry.add<Scenery>("Scenery");
    registry.add<Terrain>("Terrain");
    registry.add<TextMesh>("TextMesh");
}

} // namespace rr
