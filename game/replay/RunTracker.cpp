#include "game/replay/RunTracker.h"

#include <bit>

#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "game/common/GameModes.h"
#include "game/play/GameControllerScript.h"
#include "game/track/Checkpoints.h"

namespace rr {

namespace {

constexpr uint64_t kFnvBasis = 1469598103934665603ull;

void mix(uint64_t& h, float v) {
    const uint32_t bits = std::bit_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) h = (h ^ ((bits >> (8 * i)) & 0xff)) * 1099511628211ull;
}

void mixPose(uint64_t& h, const Transform& t) {
    const Vec3 p = t.position();
    const Quat q = t.rotation();
    for (float v : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) mix(h, v);
}

} // namespace

GameControllerScript* RunTracker::runningLevel(World& world) {
    const SceneManager* scenes = world.module<SceneManager>();
    if (!scenes) return nullptr;
    const int build = scenes->activeBuildIndex();
    if (build <= scene::kBoot || build == scene::kMainMenu || build == scene::kMainMenuLight) return nullptr;
    return world.findObjectOfType<GameControllerScript>();
}

void RunTracker::begin(World& world, GameControllerScript& level) {
    *this = RunTracker{};
    level_ = Ref<GameControllerScript>(&level);
    startTime_ = world.time().time;
    hash_ = kFnvBasis;
    checkpointsLeft_ = world.classWide<Checkpoints::Shared>().checkpointCount;
}

bool RunTracker::levelGone(World& world) const { return !level_ || runningLevel(world) != level_.get(); }

void RunTracker::endFrame(World& world, int frame) {
    GameControllerScript* level = level_.get();
    if (!level) return;
    const GameObject* bike = level->playerRef.get();
    if (bike) {
        mixPose(hash_, bike->transform());
        if ((frame - 1) % kGhostEvery == 0) ghost_.push_back({bike->transform().position(), bike->transform().rotation()});
    }
    const double elapsed = world.time().time - startTime_;
    const int left = world.classWide<Checkpoints::Shared>().checkpointCount;
    if (left < checkpointsLeft_) splits_.push_back(static_cast<float>(elapsed));
    checkpointsLeft_ = left;
    if (clearFrame_ == 0 && level->currentState == GameState::isLevelClear) {
        clearFrame_ = frame;
        clearTime_ = elapsed;
    }
}

uint64_t RunTracker::finalHash(World& world) const {
    // A run that did not clear ends as its level goes, which the recorder sees only once the
    // level's objects are gone: its bike's poses are all it has.
    if (clearFrame_ == 0) return hash_;
    // Every rigid body of the level, by name and pose, summed so that the order objects were
    // made in (which services a run happened to start, and when) does not count.
    uint64_t bodies = 0;
    for (const Rigidbody* body : world.findObjectsOfType<Rigidbody>()) {
        const GameObject& o = body->gameObject();
        if (o.scene() < 0) continue;
        uint64_t one = kFnvBasis;
        for (unsigned char c : o.name()) one = (one ^ c) * 1099511628211ull;
        mixPose(one, o.transform());
        bodies += one;
    }
    uint64_t h = hash_;
    for (int i = 0; i < 8; ++i) h = (h ^ ((bodies >> (8 * i)) & 0xff)) * 1099511628211ull;
    return h;
}

} // namespace rr
