/*
 * Scatters copies of simple models over rectangles from a seed and hands them out as a cached
 * list. scatterScenery works the copies out on flat ground from its arguments alone; instances()
 * calls it when the values have changed, then sets the copies on the terrain, if there is one.
 * start() builds box colliders from that same list. The random draws come from one generator in a
 * fixed order, so adding, removing or reordering a draw changes the copies made after it.
 */
#include "engine/render/Scenery.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/render/Renderables.h"
#include "engine/render/Terrain.h"
#include "engine/scene/TypeInfo.h"

namespace rr {

namespace {

// Scene files are outside input: however many copies they ask for, a scenery holds at most
// this many of each kind.
constexpr int kMaxCopies = 20000;
// Length of a fence section at scale 1, used for both the spacing and the collider box. The rails
// in SceneryModels.cpp are 3.0 long, so the two must change together.
constexpr float kFenceLength = 3;

// splitmix64: the same numbers on every platform and standard library.
class ScatterRandom {
public:
    explicit ScatterRandom(uint32_t seed) : state_(0x9E3779B97F4A7C15ull ^ seed) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in lo ... hi.
    float range(float lo, float hi) {
        // The top 24 bits fit a float exactly, so the fraction runs from 0 to just under 1; half
        // of 2^24 gives the middle of the range, 5 for 0 to 10.
        return lo + (hi - lo) * static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24);
    }

private:
    uint64_t state_;
};

float areaSize(const Vec4& a) { return std::abs(a.z) * std::abs(a.w); }

// The area a copy falls in, each taking a share by its size.
const Vec4& pickArea(const std::vector<Vec4>& areas, float total, ScatterRandom& random) {
    // With areas of 100 and 300, a draw of 150 leaves 50 after the first and falls in the second.
    // Rounding can leave a little over after the last, hence the fallback, which needs a list that
    // is not empty.
    float at = random.range(0, total);
    for (const Vec4& a : areas) {
        at -= areaSize(a);
        if (at <= 0) return a;
    }
    return areas.back();
}

Vec4 tintFor(SceneryKind kind, ScatterRandom& random) {
    if (kind == SceneryKind::Building) {
        // Painted walls: one of a few town colours, a little lighter or darker.
        static constexpr Vec4 kPaints[] = {{0.86f, 0.80f, 0.70f, 1}, {0.70f, 0.45f, 0.36f, 1}, {0.62f, 0.68f, 0.74f, 1},
                                           {0.92f, 0.90f, 0.86f, 1}, {0.60f, 0.62f, 0.50f, 1}};
        const Vec4 paint = kPaints[random.next() % std::size(kPaints)];
        return paint * Vec4(Vec3(random.range(0.9f, 1.05f)), 1);
    }
    return Vec4(Vec3(random.range(0.85f, 1.1f)), 1);
}

} // namespace

std::vector<SceneryInstance> scatterScenery(uint32_t seed, const std::vector<Vec4>& areas, int trees, int rocks,
                                            int buildings, int fencesPerArea, float minScale, float maxScale) {
    std::vector<SceneryInstance> out;
    float total = 0;
    for (const Vec4& a : areas) total += areaSize(a);
    if (areas.empty()) return out;
    ScatterRandom random(seed);
    // The floor keeps scales positive: -1 and 2 give 0.01 to 2.
    const float lo = std::max(0.01f, std::min(minScale, maxScale)), hi = std::max(lo, maxScale);
    const std::pair<SceneryKind, int> scattered[] = {
        {SceneryKind::Tree, trees}, {SceneryKind::Rock, rocks}, {SceneryKind::Building, buildings}};
    for (const auto& [kind, wanted] : scattered) {
        const int count = total > 0 ? std::clamp(wanted, 0, kMaxCopies) : 0;
        for (int i = 0; i < count; ++i) {
            const Vec4& a = pickArea(areas, total, random);
            SceneryInstance s;
            s.kind = kind;
            const float hx = std::abs(a.z) * 0.5f, hz = std::abs(a.w) * 0.5f;
            // Braces evaluate left to right, so x is drawn before z on every compiler; a call in
            // parentheses would not promise that, and the same seed could give other places.
            s.position = {a.x + random.range(-hx, hx), 0, a.y + random.range(-hz, hz)};
            // Buildings stand square to the area; the rest turn any way.
            s.yaw = kind == SceneryKind::Building ? 90.0f * static_cast<float>(random.next() % 4) : random.range(0, 360);
            s.scale = random.range(lo, hi);
            s.tint = tintFor(kind, random);
            out.push_back(s);
        }
    }
    const int sections = std::clamp(fencesPerArea, 0, kMaxCopies);
    int fencesMade = 0;
    for (const Vec4& a : areas) {
        // The model's length runs along its own +Z; along X it is turned 90 degrees.
        const bool alongZ = std::abs(a.w) >= std::abs(a.z);
        const float length = alongZ ? std::abs(a.w) : std::abs(a.z);
        // Sections are centred on the area and pushed together when they do not fit. Four on a
        // length of 20 keep a step of 3 and stand at -4.5, -1.5, 1.5 and 4.5; on a length of 6 the
        // step is 1.5 and they overlap.
        const float step = sections > 0 ? std::min(kFenceLength, length / static_cast<float>(sections)) : 0;
        // The limit counts fences over all areas together, not for each one.
        for (int i = 0; i < sections && fencesMade < kMaxCopies; ++i, ++fencesMade) {
            const float along = (static_cast<float>(i) + 0.5f - static_cast<float>(sections) * 0.5f) * step;
            SceneryInstance s;
            s.kind = SceneryKind::Fence;
            s.position = alongZ ? Vec3(a.x, 0, a.y + along) : Vec3(a.x + along, 0, a.y);
            s.yaw = alongZ ? 0.0f : 90.0f;
            s.scale = 1;
            s.tint = tintFor(SceneryKind::Fence, random);
            out.push_back(s);
        }
    }
    return out;
}

void Scenery::describe(TypeInfo<Scenery>& t) {
    t.field("seed", &Scenery::seed);
    t.field("areas", &Scenery::areas);
    t.field("trees", &Scenery::trees);
    t.field("rocks", &Scenery::rocks);
    t.field("buildings", &Scenery::buildings);
    t.field("fences", &Scenery::fences);
    t.field("minScale", &Scenery::minScale);
    t.field("maxScale", &Scenery::maxScale);
    t.field("terrain", &Scenery::terrain);
    t.field("castShadows", &Scenery::castShadows);
    t.field("colliders", &Scenery::colliders);
}

void Scenery::modelBox(SceneryKind kind, Vec3& center, Vec3& size) {
    switch (kind) {
    case SceneryKind::Tree: size = {0.6f, 5.2f, 0.6f}; break;  // the trunk's column: branches let a rider brush past
    case SceneryKind::Rock: size = {2.0f, 1.2f, 1.7f}; break;
    case SceneryKind::Fence: size = {0.2f, 1.2f, kFenceLength}; break;
    case SceneryKind::Building: size = {8.0f, 7.0f, 10.0f}; break;
    }
    // Models stand on y = 0, so the centre is at half the height: 0.6 for a fence 1.2 high.
    center = {0, size.y * 0.5f, 0};
}

Scenery::Values Scenery::values() const {
    // Must follow the member order of Values; swapping two of the counts would still compile.
    return {seed, trees, rocks, buildings, fences, minScale, maxScale, areas, terrain.get()};
}

const std::vector<SceneryInstance>& Scenery::instances() {
    const Values now = values();
    if (madeOnce_ && now == made_) return instances_;
    instances_ = scatterScenery(static_cast<uint32_t>(seed), areas, trees, rocks, buildings, fences, minScale, maxScale);
    if (Terrain* ground = terrain.get()) {
        // Heights are looked up in the terrain's space, so a copy goes from this object's space
        // through the world to the terrain's, takes the height at its x and z, and comes back the
        // same way.
        const Mat4 toWorld = transform().localToWorldMatrix();
        const Mat4 fromWorld = glm::inverse(toWorld);
        const Mat4 groundToWorld = ground->transform().localToWorldMatrix();
        const Mat4 worldToGround = glm::inverse(groundToWorld);
        for (SceneryInstance& s : instances_) {
            Vec3 g = Vec3(worldToGround * toWorld * Vec4(s.position, 1));
            g.y = ground->heightAt(g.x, g.z);
            // Sunk a little, so that a copy on a slope shows no gap under its lower side.
            s.position = Vec3(fromWorld * groundToWorld * Vec4(g, 1)) - Vec3(0, 0.15f * s.scale, 0);
        }
    }
    made_ = now;
    madeOnce_ = true;
    return instances_;
}

void Scenery::start() {
    if (!colliders) return;
    for (const SceneryInstance& s : instances()) {
        // A child of this object, so the copy's position, yaw and scale serve directly as local
        // values, and the box keeps its size at scale 1.
        GameObject& o = world().createObject(gameObject().name() + " collider", &transform());
        o.setLayer(gameObject().layer());
        o.transform().setLocalPosition(s.position);
        o.transform().setLocalEulerAngles({0, s.yaw, 0});
        o.transform().setLocalScale(Vec3(s.scale));
        Vec3 center, size;
        modelBox(s.kind, center, size);
        auto* box = o.addComponent<BoxCollider>();
        box->setCenter(center);
        box->setSize(size);
    }
}

void Scenery::onEnable() { enlist(renderables(world()).scenery, this); }
void Scenery::onDisable() { delist(renderables(world()).scenery, this); }

} // namespace rr
