#include "game/vehicle/AutoRider.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/scene/TypeInfo.h"
#include "game/play/FinalDestination.h"
#include "game/play/GameControllerScript.h"
#include "game/replay/ReplayRecorder.h"
#include "game/vehicle/AutoFlightRoute.h"
#include "game/vehicle/AutoRoute.h"
#include "game/vehicle/BikeCharacterTransformation.h"
#include "game/vehicle/Enemy.h"
#include "game/vehicle/inGameBikeSelection.h"
#include "kit/bike/BikeController.h"
#include "kit/bike/BikeDynamics.h"
#include "kit/character/ThirdPersonCharacter.h"
#include "engine/core/PrefsStore.h"
#include "game/common/PrefsKeys.h"

namespace rr {

namespace {
constexpr int kButtonsScheme = 0;
// Lining up with a loop: the lean the aim's corrections may take (degrees per unit of aim, at
// most).
constexpr float kLeanPerAim = 150;
constexpr float kLoopLean = 8;
// Over a speed limit: the lean (degrees) at which it no longer brakes, and the speed over the
// limit (km/h) at which it brakes on every frame.
constexpr float kBrakeLean = 50;
constexpr float kBrakeSpanKmh = 15;
// How far (metres, on the map) from a loop's entry the bike may be while it rides round it and
// out: farther, it is not in the loop.
constexpr float kLoopReach = 25;
// Metres off the piece of route being ridden beyond which the bike has lost the line, and the
// speed (km/h) it rides back at.
constexpr float kOffLine = 8;
constexpr float kOffLineKmh = 35;

float flatDistance(Vec3 a, Vec3 b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

bool carriesTag(GameObject& o, const std::string& tag) {
    if (o.compareTag(tag)) return true;
    for (Transform* c : o.transform().children())
        if (carriesTag(c->gameObject(), tag)) return true;
    return false;
}

// How much of what the level asks for a parked bike carries: wings where the level marks a
// flight, a gun where it has targets.
int fitFor(World& w, GameObject* bike) {
    if (!bike) return 0;
    const GameControllerScript* level = w.findObjectOfType<GameControllerScript>();
    const bool flight = level && level->isFlyingLevel && w.findObjectOfType<AutoFlightRoute>();
    const bool targets = w.findObjectOfType<Enemy>() != nullptr;
    return (flight && carriesTag(*bike, "flyingObjects") ? 1 : 0) + (targets && carriesTag(*bike, "Gun") ? 1 : 0);
}

// A route point counts as passed when the bike is near it or beyond it along the route.
bool passed(const std::vector<Vec3>& points, size_t i, Vec3 pos) {
    const Vec3 p = points[i];
    if (flatDistance(p, pos) < 5.0f) return true;
    const Vec3 from = i > 0 ? points[i - 1] : pos;
    Vec3 dir = p - from;
    dir.y = 0;
    if (glm::length(dir) < 1e-3f) return false;
    Vec3 off = pos - p;
    off.y = 0;
    return glm::dot(off, dir) > 0;
}

// Every route in the scene, one after the other in the order they were made, in world space.
// A level marks one; the endless track adds a route with each segment it lays.
void gatherRoute(World& w, AutoRiderRoute& r) {
    // Emptied, not replaced: the lists keep their room from frame to frame.
    r.points.clear();
    r.speeds.clear();
    r.straight.clear();
    r.nitro.clear();
    r.steady.clear();
    for (AutoRoute* route : w.findObjectsOfType<AutoRoute>()) {
        for (size_t i = 0; i < route->points.size(); ++i) {
            r.points.push_back(route->worldPoint(i));
            r.speeds.push_back(route->speedAt(i));
            r.straight.push_back(route->straightAt(i));
            r.nitro.push_back(route->nitroAt(i));
            r.steady.push_back(route->steadySteering);
        }
    }
}

// How far the bike stands from the piece of route from `a` to `b`, on the map.
float distanceToPiece(Vec3 a, Vec3 b, Vec3 pos) {
    const Vec2 p(pos.x - a.x, pos.z - a.z), d(b.x - a.x, b.z - a.z);
    const float len2 = glm::dot(d, d);
    const float t = len2 > 1e-6f ? std::clamp(glm::dot(p, d) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - d * t);
}

// The point `ahead` metres further along the route than the bike's foot on the piece leading
// to point `next`: steering at it brings the bike back onto the line instead of cutting across
// to the next point.
Vec3 lookAhead(const std::vector<Vec3>& points, size_t next, Vec3 pos, float ahead) {
    const auto flat = [](Vec3 p) { return Vec3(p.x, 0, p.z); };
    Vec3 cur = flat(next > 0 ? points[next - 1] : pos);
    const Vec3 to = flat(points[next]);
    const Vec3 seg = to - cur;
    const float len2 = glm::dot(seg, seg);
    if (len2 > 1e-6f) cur += seg * std::clamp(glm::dot(flat(pos) - cur, seg) / len2, 0.0f, 1.0f);
    for (size_t i = next; i < points.size(); ++i) {
        const Vec3 piece = flat(points[i]) - cur;
        const float len = glm::length(piece);
        if (len >= ahead) return cur + piece * (ahead / len);
        ahead -= len;
        cur = flat(points[i]);
    }
    return cur;
}
}  // namespace

void AutoRider::describe(TypeInfo<AutoRider>& t) {
    t.field("stuckAfter", &AutoRider::stuckAfter)
        .field("lookAheadDistance", &AutoRider::lookAheadDistance)
        .field("lookAheadTime", &AutoRider::lookAheadTime)
        .field("fullSteerAngle", &AutoRider::fullSteerAngle)
        .field("stuckSpeed", &AutoRider::stuckSpeed)
        .field("crashedAfter", &AutoRider::crashedAfter)
        .field("arriveDistance", &AutoRider::arriveDistance)
        .field("brakeDeceleration", &AutoRider::brakeDeceleration)
        .field("quitWhenDone", &AutoRider::quitWhenDone);
}

void AutoRider::hold(int key, bool held) {
    if (Input* input = world().module<Input>()) input->setKey(static_cast<Key>(key), held);
}

void AutoRider::pressReset() {
    if (Input* input = world().module<Input>()) input->pressKey(Key::F);
    resetCooldown_ = 2;
    stuckFor_ = crashedFor_ = 0;
}

void AutoRider::update() {
    World& w = world();
    GameControllerScript* level = w.findObjectOfType<GameControllerScript>();
    if (!level) return;
    if (walkToBike()) return;
    switch (level->currentState) {
    case GameState::isControlSelection:
        // Not through the input: the run's recording keeps the choice for its replay.
        if (auto* recorder = w.module<ReplayRecorder>()) recorder->noteCall({ReplayCall::Op::SelectControls, kButtonsScheme});
        level->selectControls(kButtonsScheme);
        break;
    case GameState::isGamePlay: ride(); break;
    case GameState::isLevelClear:
    case GameState::isGameOver:
        if (!ended_) {
            ended_ = true;
            for (Key k : {Key::W, Key::S, Key::A, Key::D, Key::X, Key::Z, Key::LeftShift, Key::J})
                hold(static_cast<int>(k), false);
            w.log().write(fmt::format("Autoplay: level {} after {} s",
                                      level->currentState == GameState::isLevelClear ? "cleared" : "failed",
                                      plainDecimal(std::round(static_cast<float>(w.time().time) * 10) / 10)));
            if (quitWhenDone) w.platform().quit();
        }
        break;
    default: break;
    }
}

bool AutoRider::walkToBike() {
    World& w = world();
    BikeCharacterTransformation* manager = w.findObjectOfType<BikeCharacterTransformation>();
    if (!manager || !manager->onFoot()) return false;
    GameObject& hero = *manager->selectedSuperHero;
    // The bike it may have (owned, or no dearer than the cash) that best fits the level, the
    // nearest of those.
    const PrefsStore& prefs = w.prefs();
    const Vec3 at = hero.transform().position();
    const inGameBikeSelection* best = nullptr;
    int bestFit = 0;
    for (const inGameBikeSelection* spot : w.findObjectsOfType<inGameBikeSelection>()) {
        const auto b = static_cast<size_t>(spot->bikeValue);
        const bool owned = prefs.getInt(keys::vehicleOwned(spot->bikeValue)) != 0;
        if (!owned && (b >= manager->bikePrices.size() || manager->bikePrices[b] > prefs.getInt(keys::kCash))) continue;
        const int fit = fitFor(w, b < manager->superHeroBikes.size() ? manager->superHeroBikes[b].get() : nullptr);
        const bool nearer =
            !best || flatDistance(spot->transform().position(), at) < flatDistance(best->transform().position(), at);
        if (!best || fit > bestFit || (fit == bestFit && nearer)) {
            best = spot;
            bestFit = fit;
        }
    }
    // At that bike's canvas: buy it if it is not owned yet, then ride it.
    const bool atCanvas = manager->bikeSelectionCanvas && manager->bikeSelectionCanvas->activeSelf();
    if (best && atCanvas && manager->bikeNumber == best->bikeValue) {
        if (manager->buyButton && manager->buyButton->activeSelf()) manager->bikePurchase();
        if (manager->selectButton && manager->selectButton->activeSelf()) manager->bikeSelect();
        return true;
    }
    if (auto* walker = hero.getComponent<ThirdPersonCharacter>(); walker && best) {
        const Vec3 to = best->transform().position() - at;
        walker->command(flatDistance(best->transform().position(), at) > 0.3f ? to : Vec3(0), true);
    }
    return true;
}

void AutoRider::ride() {
    World& w = world();
    GameControllerScript* level = w.findObjectOfType<GameControllerScript>();
    if (level->isFlyingLevel && fly()) return;
    BikeController* bike = level->playerRef ? level->playerRef->getComponentInChildren<BikeController>() : nullptr;
    if (!bike) return;
    const float dt = w.time().deltaTime;
    const Transform& t = bike->transform();
    const Vec3 pos = t.position();
    const float v = bike->speedKmh() / 3.6f;
    const float decel = std::max(1.0f, brakeDeceleration);
    // A level's marked route comes first; the finish zone is the goal after its last point.
    Vec3 goal{};
    Vec3 aim{};  // where the bars point: the goal, or a point ahead on the route
    bool haveGoal = false;
    bool arriving = false;
    bool straight = false;  // round a loop: bars straight, full throttle
    bool lineUp = false;    // on the way to a loop: only small corrections
    float limitKmh = 0;  // 0: no limit
    bool nitro = false;
    gatherRoute(w, route_);
    bool steady = !route_.steady.empty() && route_.steady[std::min(nextPoint_, route_.steady.size() - 1)];
    if (!route_.points.empty()) {
        const std::vector<Vec3>& points = route_.points;
        // A segment laid or removed changes the route under the point being ridden at: find
        // that point again. A reset moves the bike back: start again from the point nearest
        // to where it stands.
        const bool changed = points.size() != routeSize_ || points.front() != routeFront_;
        routeSize_ = points.size();
        routeFront_ = points.front();
        bool found = false;
        if (changed && haveRoutePoint_)
            for (size_t i = 0; i < points.size() && !found; ++i)
                if (glm::length(points[i] - routePoint_) < 0.01f) {
                    nextPoint_ = i;
                    found = true;
                }
        if ((changed && !found) || glm::length(pos - lastPosition_) > 8.0f) {
            size_t nearest = 0;
            for (size_t i = 1; i < points.size(); ++i)
                if (flatDistance(points[i], pos) < flatDistance(points[nearest], pos)) nearest = i;
            // A point the bike already stands beyond, along the way to the next, lies behind it.
            if (nearest + 1 < points.size()) {
                Vec3 along = points[nearest + 1] - points[nearest];
                Vec3 off = pos - points[nearest];
                along.y = off.y = 0;
                if (glm::dot(along, off) > 0) ++nearest;
            }
            nextPoint_ = nearest;
        }
        while (nextPoint_ < points.size() && passed(points, nextPoint_, pos)) ++nextPoint_;
        haveRoutePoint_ = nextPoint_ < points.size();
        if (haveRoutePoint_) {
            routePoint_ = goal = points[nextPoint_];
            aim = lookAhead(points, nextPoint_, pos, lookAheadDistance + lookAheadTime * v);
            nitro = route_.nitro[nextPoint_];
            haveGoal = true;
            // Round a loop only: a bike that has come off the line somewhere else (beside
            // the loop, over the grass) is steered back to it, not sent on with the bars straight.
            straight = route_.straight[nextPoint_] && nextPoint_ > 0 &&
                       flatDistance(pos, points[nextPoint_ - 1]) < kLoopReach;
            lineUp = nextPoint_ + 1 < points.size() && route_.straight[nextPoint_ + 1];
            // Lining up, the bars point at the loop's entry itself: past it the route runs
            // sideways to the exit.
            if (lineUp) aim = goal;
            // Far off the line (thrown off it by a landing, say) it rides back to it slowly and
            // turning hard, as a player would, instead of sweeping wide over the ground.
            const Vec3 from = nextPoint_ > 0 ? points[nextPoint_ - 1] : pos;
            if (!straight && distanceToPiece(from, goal, pos) > kOffLine) {
                limitKmh = kOffLineKmh;
                steady = false;
            }
            // Slow enough now to brake down to every coming point's speed in time.
            float along = flatDistance(pos, goal);
            for (size_t i = nextPoint_; i < points.size() && along < 120.0f; ++i) {
                if (i > nextPoint_) along += flatDistance(points[i - 1], points[i]);
                const float s = route_.speeds[i] / 3.6f;
                if (s <= 0) continue;
                // The point being ridden at sets the speed of the piece leading to it.
                const float allowed = i == nextPoint_ ? s * 3.6f : std::sqrt(s * s + 2 * decel * along) * 3.6f;
                if (limitKmh <= 0 || allowed < limitKmh) limitKmh = allowed;
            }
        }
    }
    lastPosition_ = pos;
    if (!haveGoal) {
        if (FinalDestination* finish = w.findObjectOfType<FinalDestination>()) {
            goal = aim = finish->transform().position();
            haveGoal = true;
            // Start braking early enough to stop in the zone: v² / 2a from the bike's speed.
            arriving = flatDistance(goal, pos) < arriveDistance + v * v / (2 * decel);
        }
    }
    // Steer at the goal, the way a player looks down the road. On a route that asks for steady
    // steering the bars point at a point ahead on the route and, a key being only on or off,
    // are pressed for a share of the frames that grows with the angle off it, which steadies
    // the bike where full presses would swing it from side to side; in the air they are held
    // straight, where they only swing the bike about.
    float steer = 0;
    if (haveGoal && !straight && (!steady || bike->grounded())) {
        Vec3 to = (steady ? aim : goal) - pos;
        Vec3 fwd = t.forward();
        to.y = fwd.y = 0;
        if (glm::length(to) > 1e-3f && glm::length(fwd) > 1e-3f) {
            const Vec3 f = glm::normalize(fwd), d = glm::normalize(to);
            const float side = glm::cross(f, d).y;  // + when the aim lies to the right
            if (steady) {
                const float off = glm::degrees(std::atan2(side, glm::dot(f, d)));
                steerShare_ += std::min(1.0f, std::abs(off) / fullSteerAngle);
                if (steerShare_ >= 1) {
                    steerShare_ -= 1;
                    steer = off > 0 ? 1.0f : -1.0f;
                }
            } else if (side > 0.03f) {
                steer = 1;
            } else if (side < -0.03f) {
                steer = -1;
            }
            // Lining up with a loop only small corrections: no more lean than the aim is off
            // by, so the bike meets the loop upright.
            const float leanCap = std::min(kLoopLean, kLeanPerAim * std::abs(side));
            if (lineUp && steer * bike->leanAngle() >= leanCap) steer = 0;
        }
    }
    const bool overLimit = !straight && limitKmh > 0 && bike->speedKmh() > limitKmh;
    // Over a limit it brakes for a share of the frames that grows with the speed it has too
    // much and shrinks with the lean: braking hard in a lean slides the tyres out from under
    // the bike.
    bool slowing = false;
    if (overLimit) {
        const float over = std::min(1.0f, (bike->speedKmh() - limitKmh) / kBrakeSpanKmh);
        brakeShare_ += over * std::max(0.0f, 1 - std::abs(bike->leanAngle()) / kBrakeLean);
        if (brakeShare_ >= 1) {
            brakeShare_ -= 1;
            slowing = true;
        }
    }
    const bool braking = (arriving && bike->speedKmh() > 4) || slowing;
    hold(static_cast<int>(Key::W), !arriving && !overLimit);
    hold(static_cast<int>(Key::S), braking);
    hold(static_cast<int>(Key::A), steer < 0);
    hold(static_cast<int>(Key::D), steer > 0);
    hold(static_cast<int>(Key::LeftShift), nitro && !braking && bike->grounded());
    fireAhead();

    // In the air, lean to bring the nose level for the landing.
    const float pitch = bike::pitchAngle(t.rotation());
    const bool air = !bike->grounded();
    hold(static_cast<int>(Key::X), air && pitch > 8);
    hold(static_cast<int>(Key::Z), air && pitch < -8);

    resetCooldown_ = std::max(0.0f, resetCooldown_ - dt);
    crashedFor_ = bike->crashed() ? crashedFor_ + dt : 0;
    stuckFor_ = !arriving && !bike->crashed() && bike->speedKmh() < stuckSpeed ? stuckFor_ + dt : 0;
    if (resetCooldown_ <= 0 && (crashedFor_ > crashedAfter || stuckFor_ > stuckAfter)) pressReset();
}

} // namespace rr
