#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rr {

template <class T>
class TypeInfo;
class Terrain;

enum class SceneryKind { Tree, Rock, Fence, Building };
inline constexpr size_t kSceneryKindCount = 4;

// One copy of a scenery model in its Scenery's object space, turned `yaw` degrees about +Y.
struct SceneryInstance {
    SceneryKind kind = SceneryKind::Tree;
    Vec3 position{0, 0, 0};
    float yaw = 0;
    float scale = 1;
    Vec4 tint{1, 1, 1, 1};  // multiplies the model's colours
};

// Many copies of a few procedural models (trees, rocks, fence sections, buildings) scattered
// over rectangles of its object's space. The same seed and values always give the same
// copies. Trees, rocks and buildings fall anywhere in an area (each area takes a share by its
// size); each area gets `fences` sections laid end to end along its longer centre line. With
// a `terrain`, every copy stands on its ground. Drawn instanced: a few draw calls for any
// number of copies. Only with `colliders` does each copy get a box collider, on a child
// object made at start.
class Scenery : public Behaviour {
public:
    int seed = 1;
    // Each (x, z, width, length): a rectangle centred on (x, z) in the object's space.
    std::vector<Vec4> areas;
    int trees = 0;
    int rocks = 0;
    int buildings = 0;
    int fences = 0;  // per area
    float minScale = 0.8f;
    float maxScale = 1.25f;
    Ref<Terrain> terrain;
    bool castShadows = true;
    bool colliders = false;

    static void describe(TypeInfo<Scenery>& t);

    // The copies, worked out on first use after the values last changed.
    const std::vector<SceneryInstance>& instances();
    // The box around one model at scale 1, in the model's space.
    static void modelBox(SceneryKind kind, Vec3& center, Vec3& size);

    void start() override;
    void onEnable() override;
    void onDisable() override;

private:
    struct Values {
        int seed, trees, rocks, buildings, fences;
        float minScale, maxScale;
        std::vector<Vec4> areas;
        const Terrain* terrain;
        bool operator==(const Values&) const = default;
    };
    Values values() const;
    std::vector<SceneryInstance> instances_;
    Values made_{};
    bool madeOnce_ = false;
};

// The copies for these values on flat ground (y = 0), without a world.
std::vector<SceneryInstance> scatterScenery(uint32_t seed, const std::vector<Vec4>& areas, int trees, int rocks,
                                            int buildings, int fencesPerArea, float minScale, float maxScale);

} // namespace rr
