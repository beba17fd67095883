/*
 * Holds a world's navigation mesh, walks the agents over it and answers path queries. A bake
 * gathers the static colliders, replaces mesh, query and crowd together and puts the registered
 * agents back on. It is started by the first agent to join, by ensureBaked() or by endOfFrame(),
 * which also drops the mesh once its scene has gone. Destinations go through requestDestination()
 * to Detour's crowd; moveAgents() steps the crowd and copies the outcome to the transforms. An
 * agent's crowdIndex_ belongs to the current crowd, so agents must leave before that is replaced.
 */
#include "engine/nav/Navigation.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBake.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderMesh.h"
#include "engine/render/LineRenderer.h"

namespace rr {

namespace {

// The crowd is allocated at this fixed size; an agent beyond it gets no slot and stays where it
// is.
constexpr int kMaxAgents = 512;
// Bounds the polygons of a path found by findPath() and the corners of a straightened one; the
// buffers for them are on the stack.
constexpr int kMaxPathPolys = 256;
constexpr int kQueryNodes = 2048;
// How far a point may lie from the mesh and still count as on it, beyond the agent's radius.
constexpr float kOnMeshSlack = 0.5f;
// A new destination this close to the last one moves the end of the path instead of planning anew.
constexpr float kNudge = 1.0f;

// Detour takes a point as three floats in a row, which relies on Vec3 keeping x, y and z side by
// side.
const float* raw(const Vec3& v) { return &v.x; }
Vec3 vec(const float* f) { return {f[0], f[1], f[2]}; }

// Read afresh from the component by moveAgents(), so a changed speed or radius takes effect at the
// next step. The lower bounds keep zero or negative fields from reaching the crowd.
dtCrowdAgentParams paramsOf(const NavMeshAgent& a) {
    dtCrowdAgentParams p{};
    p.radius = std::max(a.radius, 0.05f);
    p.height = std::max(a.height, 0.1f);
    p.maxAcceleration = std::max(a.acceleration, 0.0f);
    p.maxSpeed = std::max(a.speed, 0.0f);
    // Both ranges grow with the agent: a radius of 0.5 m looks 6 m around for neighbours and 15 m
    // ahead for shortcuts.
    p.collisionQueryRange = p.radius * 12;
    p.pathOptimizationRange = p.radius * 30;
    p.separationWeight = 2;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
}

// Metres from the agent through the corners the crowd keeps ahead of it; exact when the last
// of them is the path's end, a lower bound otherwise.
float cornerDistance(const dtCrowdAgent& a, bool& reachesEnd) {
    float d = 0;
    Vec3 at = vec(a.npos);
    for (int i = 0; i < a.ncorners; ++i) {
        const Vec3 c = vec(&a.cornerVerts[i * 3]);
        d += glm::length(c - at);
        at = c;
    }
    // Without corners this is false, so a distance of 0 is not taken for having arrived.
    reachesEnd = a.ncorners > 0 && (a.cornerFlags[a.ncorners - 1] & DT_STRAIGHTPATH_END);
    return d;
}

} // namespace

// Everything that depends on one bake, replaced as a whole. The query and the crowd point into
// navMesh, which is declared first and therefore destroyed last.
struct Navigation::Mesh {
    struct CrowdFree {
        void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
    };
    struct QueryFree {
        void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
    };
    NavMeshPtr navMesh;
    std::unique_ptr<dtNavMeshQuery, QueryFree> query;
    std::unique_ptr<dtCrowd, CrowdFree> crowd;
    dtQueryFilter filter;
    int polygons = 0;
    Vec3 min{0, 0, 0}, max{0, 0, 0};

    // The polygon nearest `p` within a box of `reach` metres each way.
    bool nearest(const Vec3& p, float reach, dtPolyRef& ref, Vec3& out) const {
        const Vec3 half(reach, reach, reach);
        ref = 0;
        // Detour reports success even when the box holds no polygon, and leaves the reference 0,
        // so both are tested.
        if (dtStatusFailed(query->findNearestPoly(raw(p), raw(half), &filter, &ref, &out.x)) || !ref) return false;
        return true;
    }
    // The nearest polygon at any distance: searched in ever larger boxes up to the mesh's size.
    bool nearestAnywhere(const Vec3& p, dtPolyRef& ref, Vec3& out) const {
        // The mesh's diagonal plus the distance from `p` to its centre: a box of that reach round
        // `p` is sure to contain the whole mesh. If it comes to 50, the reaches tried are 2, 16
        // and 50. Small boxes come first because they are cheaper to search.
        const float whole = glm::length(max - min) + glm::length(p - (min + max) * 0.5f);
        for (float reach = 2; ; reach = std::min(reach * 8, whole)) {
            if (nearest(p, reach, ref, out)) return true;
            if (reach >= whole) return false;
        }
    }
};

Navigation::Navigation(World& world) : world_(world) {}

// Agents may outlive the module; with the pointer cleared their calls fall back to the answers for
// an agent that has not joined.
Navigation::~Navigation() {
    for (NavMeshAgent* a : agents_) {
        a->navigation_ = nullptr;
        a->crowdIndex_ = -1;
    }
}

// Makes the module on first use, so it must not be called where modules may not be added;
// world.module() only looks.
Navigation& Navigation::of(World& world) {
    if (Navigation* n = world.module<Navigation>()) return *n;
    return world.addModule<Navigation>(world);
}

// ---- the mesh ------------------------------------------------------------------------------

GameObject* Navigation::sceneAnchor() const {
    // The anchor stands for the loaded scene: the first live root object that is no template and
    // has a scene index of 0 or more. A root with a negative index serves only when there is no
    // such object. The bake remembers the anchor to notice later that its scene has gone.
    GameObject* persistent = nullptr;
    for (const auto& o : world_.objects()) {
        if (o->destroyed() || o->transform().parent() || o->isTemplate()) continue;
        if (o->scene() >= 0) return o.get();
        if (!persistent) persistent = o.get();
    }
    return persistent;
}

// Asked by endOfFrame() before it bakes unprompted, so a scene with neither agents nor settings is
// spared the work.
bool Navigation::sceneWantsMesh() const {
    return world_.findObjectOfType<NavMeshAgent>(true) || world_.findObjectOfType<NavMeshSettings>(true);
}

// A bake that found nothing walkable counts as baked too and is not repeated here.
void Navigation::ensureBaked() {
    if (!baked_) bake();
}

// Also works as a rebake: the new mesh is computed before the old one is let go, and agents keep
// their destinations across the change.
void Navigation::bake() {
    const auto began = std::chrono::steady_clock::now();
    NavBakeSettings settings;
    if (NavMeshSettings* s = NavMeshSettings::active(world_)) {
        settings.agentRadius = s->agentRadius;
        settings.agentHeight = s->agentHeight;
        settings.agentClimb = s->agentClimb;
        settings.agentSlope = s->agentSlope;
    }
    NavGeometry geometry;
    int colliders = 0;
    for (Collider* c : world_.findObjectsOfType<Collider>()) {
        // What is left is solid and stays put: triggers block nothing, and colliders of character
        // controllers and rigidbodies move.
        if (!c->enabled() || c->isTrigger() || c->isCharacterController() || c->attachedRigidbody()) continue;
        // An agent's own collider moves with it and is no part of the ground.
        if (c->gameObject().getComponentInParent<NavMeshAgent>()) continue;
        const ColliderMesh m = colliderMesh(*c);
        geometry.add(m.mesh->data, m.toWorld);
        ++colliders;
    }
    NavBakeResult result = bakeNavMesh(geometry, settings);

    // The slots belong to the old crowd, so they are given back before it is destroyed. The agents
    // stay in agents_ and rejoin at the end.
    for (NavMeshAgent* a : agents_) leaveCrowd(*a);
    mesh_.reset();
    if (result.mesh) {
        auto mesh = std::make_unique<Mesh>();
        mesh->navMesh = std::move(result.mesh);
        mesh->query.reset(dtAllocNavMeshQuery());
        mesh->crowd.reset(dtAllocCrowd());
        mesh->polygons = result.polygons;
        mesh->min = geometry.min;
        mesh->max = geometry.max;
        // The largest agent radius the crowd is laid out for, with room for agents bigger than the
        // baked one: 0.5 m gives 2 m, 1 m gives 4 m.
        const float crowdRadius = std::max(settings.agentRadius * 4, 2.0f);
        if (mesh->query && mesh->crowd && dtStatusSucceed(mesh->query->init(mesh->navMesh.get(), kQueryNodes)) &&
            mesh->crowd->init(kMaxAgents, crowdRadius, mesh->navMesh.get()))
            mesh_ = std::move(mesh);
        else
            result.failure = "out of memory for the path queries";
    }
    // Set on failure as well, or a scene without a floor would be baked again and again.
    baked_ = true;
    bakedFor_ = Ref<GameObject>(sceneAnchor());
    // Tells updateDebugView() that its lines show an older mesh.
    ++bakeCount_;
    bakeMilliseconds_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();

    if (mesh_)
        world_.log().write(fmt::format("Navigation mesh baked in {:.1f} ms: {} polygons from {} triangles of {} static "
                                       "colliders (cells of {:.2f} m)",
                                       bakeMilliseconds_, mesh_->polygons, geometry.triangleCount(), colliders,
                                       result.cellSize));
    else
        world_.log().write("Navigation: the scene has no walkable surface (" + result.failure +
                           "); its agents stay where they are");
    // Needs the new mesh_ in place. Agents on it snap to its surface and have their unfinished
    // destinations requested again; without a mesh this does nothing.
    for (NavMeshAgent* a : agents_) joinCrowd(*a);
}

// With baked_ false, the next agent to join or a later endOfFrame() can bake for the new scene.
// The agents themselves remain registered.
void Navigation::dropMesh() {
    for (NavMeshAgent* a : agents_) leaveCrowd(*a);
    mesh_.reset();
    baked_ = false;
    bakedFor_.reset();
}

bool Navigation::hasMesh() const { return mesh_ != nullptr; }
int Navigation::polygonCount() const { return mesh_ ? mesh_->polygons : 0; }

// Empty when there is no mesh or no polygon within `reach` on each axis; unlike findPath(), it
// does not widen the search.
std::optional<Vec3> Navigation::nearestPoint(const Vec3& point, float reach) const {
    dtPolyRef ref = 0;
    Vec3 out;
    if (!mesh_ || !mesh_->nearest(point, reach, ref, out)) return std::nullopt;
    return out;
}

// Works in two steps: first the chain of polygons from one end to the other, then the corners of
// the shortest line through that chain. Both ends are first moved to the nearest points of the
// mesh.
std::vector<Vec3> Navigation::findPath(const Vec3& from, const Vec3& to) const {
    if (!mesh_) return {};
    dtPolyRef a = 0, b = 0;
    Vec3 start, end;
    if (!mesh_->nearestAnywhere(from, a, start) || !mesh_->nearestAnywhere(to, b, end)) return {};
    dtPolyRef polys[kMaxPathPolys];
    int count = 0;
    // An end that cannot be reached is no failure to Detour: it returns the chain to the polygon
    // closest to it, so the last corner may lie short of `to`.
    if (dtStatusFailed(mesh_->query->findPath(a, b, raw(start), raw(end), &mesh_->filter, polys, &count, kMaxPathPolys)) ||
        count == 0)
        return {};
    float corners[kMaxPathPolys * 3];
    int n = 0;
    if (dtStatusFailed(mesh_->query->findStraightPath(raw(start), raw(end), polys, count, corners, nullptr, nullptr, &n,
                                                      kMaxPathPolys)))
        return {};
    std::vector<Vec3> out;
    for (int i = 0; i < n; ++i) out.push_back(vec(&corners[i * 3]));
    return out;
}

std::vector<std::vector<Vec3>> Navigation::polygonOutlines() const {
    std::vector<std::vector<Vec3>> out;
    if (!mesh_) return out;
    const dtNavMesh& nav = *mesh_->navMesh;
    for (int t = 0; t < nav.getMaxTiles(); ++t) {
        const dtMeshTile* tile = nav.getTile(t);
        // A tile slot without a header is empty.
        if (!tile || !tile->header) continue;
        for (int i = 0; i < tile->header->polyCount; ++i) {
            const dtPoly& p = tile->polys[i];
            // The other polygon type is an off-mesh link, which has two points and no outline.
            if (p.getType() != DT_POLYTYPE_GROUND) continue;
            std::vector<Vec3> outline;
            // Raised by 5 cm so that the lines do not coincide with the floor.
            for (int v = 0; v < p.vertCount; ++v) outline.push_back(vec(&tile->verts[p.verts[v] * 3]) + Vec3(0, 0.05f, 0));
            out.push_back(std::move(outline));
        }
    }
    return out;
}

// ---- agents --------------------------------------------------------------------------------

void Navigation::addAgent(NavMeshAgent& agent) {
    if (agent.navigation_ == this) return;
    agent.navigation_ = this;
    // Must come before bake(), whose last step goes through agents_. The test above keeps an agent
    // from being listed twice.
    agents_.push_back(&agent);
    if (baked_) joinCrowd(agent);
    else bake();  // which places every agent
}

// The destination stays in the agent, so one that is enabled again walks on to it, unless it had
// stopped.
void Navigation::removeAgent(NavMeshAgent& agent) {
    if (agent.navigation_ != this) return;
    leaveCrowd(agent);
    agent.navigation_ = nullptr;
    std::erase(agents_, &agent);
}

void Navigation::joinCrowd(NavMeshAgent& agent) {
    if (!mesh_ || agent.crowdIndex_ >= 0) return;
    dtPolyRef ref = 0;
    Vec3 at;
    // Generous enough for an object whose origin is above its feet: the default radius 0.5 and
    // height 2 give 2 m. An agent not placed here keeps crowdIndex_ at -1 but remains registered,
    // and the next bake or warp tries again.
    const float reach = std::max({agent.radius * 4, agent.height, 2.0f});
    if (!mesh_->nearest(agent.transform().position(), reach, ref, at)) {
        world_.log().write("Navigation: " + agent.gameObject().name() + " at " + toString(agent.transform().position()) +
                           " is not on the navigation mesh; it stays where it is");
        return;
    }
    const dtCrowdAgentParams params = paramsOf(agent);
    const int index = mesh_->crowd->addAgent(raw(at), &params);
    if (index < 0) {
        world_.log().write(fmt::format("Navigation: no room for {} among the {} agents a mesh can move",
                                       agent.gameObject().name(), kMaxAgents));
        return;
    }
    agent.crowdIndex_ = index;
    agent.transform().setPosition(at);
    // A new slot has no target, so an unfinished walk has to be requested again.
    if (agent.hasDestination_ && !agent.stopped_) requestDestination(agent, agent.destination_);
}

// Does nothing for an agent without a slot, so callers need not check.
void Navigation::leaveCrowd(NavMeshAgent& agent) {
    if (agent.crowdIndex_ >= 0 && mesh_) mesh_->crowd->removeAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
}

bool Navigation::requestDestination(NavMeshAgent& agent, const Vec3& target) {
    // The target is kept as given, since there is no mesh to move it to; joinCrowd() sends it here
    // again once there is one.
    if (!mesh_) {
        agent.destination_ = target;
        agent.hasDestination_ = true;
        agent.stopped_ = false;
        return false;
    }
    dtPolyRef ref = 0;
    Vec3 onMesh;
    // On failure the previous destination stays in force.
    if (!mesh_->nearestAnywhere(target, ref, onMesh)) return false;
    const Vec3 off = onMesh - target;
    // Sideways and upwards are judged apart, as a target is often given at body height: with the
    // default agent, more than 1 m to the side or more than 2 m up or down counts as off the mesh.
    const bool offMesh = glm::length(Vec2(off.x, off.z)) > agent.radius + kOnMeshSlack ||
                         std::abs(off.y) > std::max(agent.height, 1.0f);
    if (offMesh && !agent.offMeshReported_)
        world_.log().write("Navigation: the destination " + toString(target) + " of " + agent.gameObject().name() +
                           " is off the navigation mesh; it goes to the nearest point " + toString(onMesh));
    // Cleared by a destination on the mesh, after which the next one off it is logged again.
    agent.offMeshReported_ = offMesh;
    // A destination sent again every frame (a chased target) only nudges the path's end, so
    // the agent is not planning anew all the time; a stopped agent stays stopped.
    const bool nearby = agent.hasDestination_ && glm::length(onMesh - agent.destination_) < kNudge;
    // Overwritten only after `nearby` was measured against the old value. The comparison is with
    // the last request, so a target creeping 0.1 m per frame counts as nearby each time, however
    // far it gets in total.
    agent.destination_ = onMesh;
    agent.hasDestination_ = true;
    if (agent.stopped_ && nearby) return true;
    agent.stopped_ = false;
    // Off the crowd the destination is only remembered; joinCrowd() sends it on when the agent
    // gets a slot.
    if (agent.crowdIndex_ < 0) return true;
    dtCrowdAgent* a = mesh_->crowd->getEditableAgent(agent.crowdIndex_);
    // Only a finished path has an end that can be moved; one still being planned, or none at all,
    // takes a full request.
    if (nearby && a->targetState == DT_CROWDAGENT_TARGET_VALID) {
        a->corridor.moveTargetPosition(raw(onMesh), mesh_->query.get(), &mesh_->filter);
        // The crowd keeps its own copy of the target, which must agree with where the corridor
        // really ended after the move.
        dtVcopy(a->targetPos, a->corridor.getTarget());
        a->targetRef = a->corridor.getLastPoly();
    } else {
        mesh_->crowd->requestMoveTarget(agent.crowdIndex_, ref, raw(onMesh));
    }
    return true;
}

void Navigation::stopAgent(NavMeshAgent& agent) {
    if (mesh_ && agent.crowdIndex_ >= 0) mesh_->crowd->resetMoveTarget(agent.crowdIndex_);
}

bool Navigation::warpAgent(NavMeshAgent& agent, const Vec3& position) {
    if (!mesh_) return false;
    dtPolyRef ref = 0;
    Vec3 at;
    if (!mesh_->nearestAnywhere(position, ref, at)) return false;
    // The order matters: the old slot would go on from the old place, and joinCrowd() starts from
    // the transform's position. A walk that had not stopped is planned anew from there.
    leaveCrowd(agent);
    agent.transform().setPosition(at);
    joinCrowd(agent);
    return agent.crowdIndex_ >= 0;
}

bool Navigation::agentHasPath(const NavMeshAgent& agent) const {
    if (!mesh_ || agent.crowdIndex_ < 0 || !agent.hasDestination_) return false;
    // Stopping cleared the crowd's target, so its state no longer tells that the destination was
    // reached.
    if (agent.stopped_) return true;
    const dtCrowdAgent* a = mesh_->crowd->getAgent(agent.crowdIndex_);
    return a && a->targetState == DT_CROWDAGENT_TARGET_VALID && a->corridor.getPathCount() > 0;
}

float Navigation::agentRemainingDistance(const NavMeshAgent& agent) const {
    constexpr float none = NavMeshAgent::kNoDistance;
    if (!mesh_ || agent.crowdIndex_ < 0 || !agent.hasDestination_) return none;
    const dtCrowdAgent* a = mesh_->crowd->getAgent(agent.crowdIndex_);
    if (!a) return none;
    const Vec3 at = vec(a->npos);
    // A stopped agent has no path in the crowd any more; the straight line covers the short rest.
    if (agent.stopped_) return glm::length(agent.destination_ - at);
    switch (a->targetState) {
    case DT_CROWDAGENT_TARGET_VALID: break;
    case DT_CROWDAGENT_TARGET_REQUESTING:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH: return glm::length(agent.destination_ - at);  // still planning
    default: return none;
    }
    float corners[kMaxPathPolys * 3];
    int n = 0;
    // Works out the corners of the whole path, since the crowd itself keeps just the next few.
    if (dtStatusFailed(mesh_->query->findStraightPath(a->npos, a->targetPos, a->corridor.getPath(),
                                                      a->corridor.getPathCount(), corners, nullptr, nullptr, &n,
                                                      kMaxPathPolys)))
        return none;
    float d = 0;
    Vec3 from = at;
    // For an agent at the origin, corners at (0, 0, 0), (3, 0, 0) and (3, 0, 4) add up to 0 + 3 +
    // 4 = 7 metres.
    for (int i = 0; i < n; ++i) {
        const Vec3 c = vec(&corners[i * 3]);
        d += glm::length(c - from);
        from = c;
    }
    return d;
}

Vec3 Navigation::agentVelocity(const NavMeshAgent& agent) const {
    if (!mesh_ || agent.crowdIndex_ < 0) return {0, 0, 0};
    const dtCrowdAgent* a = mesh_->crowd->getAgent(agent.crowdIndex_);
    return a ? vec(a->vel) : Vec3(0, 0, 0);
}

void Navigation::moveAgents(float dt) {
    // A frozen game has a time step of 0, so its agents stand still.
    if (!mesh_ || agents_.empty() || dt <= 0) return;
    dtCrowd& crowd = *mesh_->crowd;
    for (NavMeshAgent* agent : agents_)
        if (agent->crowdIndex_ >= 0) {
            dtCrowdAgentParams params = paramsOf(*agent);
            // Brakes in time for the end of its path, as hard as its acceleration allows.
            bool reachesEnd = false;
            const float left = cornerDistance(*crowd.getAgent(agent->crowdIndex_), reachesEnd);
            // From v * v = 2 * a * d. With acceleration 8, 1 m left allows 4 m/s, which does not
            // yet limit a speed of 3.5; 0.25 m left allows 2 m/s. When the end is not among the
            // corners the distance is only a lower bound and would brake too soon.
            if (reachesEnd) params.maxSpeed = std::min(params.maxSpeed, std::sqrt(2 * params.maxAcceleration * left));
            crowd.updateAgentParameters(agent->crowdIndex_, &params);
        }
    // Steps all agents together, so that they can avoid each other; the transforms are written
    // only afterwards.
    crowd.update(dt, nullptr);
    for (NavMeshAgent* agent : agents_) {
        if (agent->crowdIndex_ < 0) continue;
        const dtCrowdAgent* a = crowd.getAgent(agent->crowdIndex_);
        Transform& t = agent->transform();
        t.setPosition(vec(a->npos));
        // Height is left out, so an agent on a slope stays upright.
        const Vec3 heading(a->vel[0], 0, a->vel[2]);
        // Below 5 cm/s the direction means little, and the agent keeps the way it faces.
        if (glm::length(heading) > 0.05f) {
            const Quat want = lookRotation(heading);
            const Quat now = t.rotation();
            const float angle = angleBetween(now, want);
            // At 120 degrees per second and a step of 0.02 s this is 2.4 degrees; with 90 degrees
            // to turn, the slerp goes 2.4 / 90 = 0.027 of the way.
            const float step = std::max(agent->angularSpeed, 0.0f) * dt;
            t.setRotation(angle <= step || angle < 1e-3f ? want : glm::slerp(now, want, step / angle));
        }
        if (agent->hasDestination_ && !agent->stopped_ && agent->stoppingDistance > 0 &&
            a->targetState == DT_CROWDAGENT_TARGET_VALID) {
            bool reachesEnd = false;
            const float left = cornerDistance(*a, reachesEnd);
            // Both tests are needed: a short distance to a corner that is not the end says nothing
            // about arriving. hasDestination_ stays set, so the agent still reports its path and
            // distance.
            if (reachesEnd && left <= agent->stoppingDistance) {
                crowd.resetMoveTarget(agent->crowdIndex_);
                agent->stopped_ = true;
            }
        }
    }
}

// ---- the frame -----------------------------------------------------------------------------

void Navigation::beginFrame() {
    // The view can be toggled by key only while debugKey_ is on.
    if (!debugKey_) return;
    if (Input* input = world_.module<Input>(); input && input->getKeyDown(kDebugViewKey)) debugShown_ = !debugShown_;
}

void Navigation::endOfFrame() {
    if (baked_ && !bakedFor_) dropMesh();  // its scene has gone
    if (!baked_) {
        GameObject* anchor = sceneAnchor();
        // checkedFor_ limits the search for agents and settings to once per anchor; while the
        // debug view is on, a mesh is baked regardless.
        if (debugShown_ || (anchor && anchor != checkedFor_.get() && sceneWantsMesh())) bake();
        checkedFor_ = Ref<GameObject>(anchor);
    }
    // Comes after the drop and the bake above, so agents do not take a step on the mesh of a scene
    // that has gone.
    moveAgents(world_.time().deltaTime);
    updateDebugView();
}

void Navigation::updateDebugView() {
    const bool show = debugShown_ && mesh_;
    // Removes the lines when the view is switched off, the mesh is gone or a newer bake has
    // replaced it; in the last case new ones are made right below.
    if (debugView_ && (!show || debugViewBake_ != bakeCount_)) {
        world_.destroy(*debugView_);
        debugView_.reset();
    }
    if (!show || debugView_) return;
    GameObject& view = world_.createObject("NavigationMeshView");
    // One closed line per polygon, all on a single object, so that destroying it removes the whole
    // view.
    for (auto& outline : polygonOutlines()) {
        auto* line = view.addComponent<LineRenderer>();
        line->positions = std::move(outline);
        line->loop = true;
        line->width = 0.06f;
        line->color = Color{0.2f, 0.85f, 1.0f, 0.85f};
    }
    debugView_ = Ref<GameObject>(&view);
    debugViewBake_ = bakeCount_;
}

} // namespace rr
