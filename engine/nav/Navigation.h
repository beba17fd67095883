#pragma once
// The navigation of one world, on Recast and Detour: the mesh of the running scene, baked
// from its static colliders (enabled, active, not triggers, not moving with a rigidbody), and
// the crowd of agents that walk it. Made on first use (Navigation::of) or by the app.
//
// A scene that holds navigation agents or a NavMeshSettings gets its mesh at the end of the
// frame it loads in; any other scene when something first asks for it. The mesh goes with the
// scene it was baked for. The bake's time goes to the log, and so does a scene without a
// walkable surface, whose agents then stay where they are.
//
// Agents move at the end of each frame, after every update and scheduled call, by that
// frame's game time.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldModule.h"
#include "engine/input/Key.h"

namespace rr {

class GameObject;
class NavMeshAgent;
class World;

class Navigation : public WorldModule {
public:
    // The key that shows and hides the mesh in the window, where developer keys are on.
    static constexpr Key kDebugViewKey = Key::F3;

    explicit Navigation(World& world);
    ~Navigation() override;
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    // The world's navigation, made on first use. Never from awake or onEnable: a scene load
    // builds objects while the world's modules run.
    static Navigation& of(World& world);

    // Bakes the mesh of the loaded scenes now, replacing the one there was; agents carry on
    // from where they stand.
    void bake();
    // Bakes when there is no mesh of the running scene yet.
    void ensureBaked();
    bool hasMesh() const;
    int polygonCount() const;
    double lastBakeMilliseconds() const { return bakeMilliseconds_; }

    // The point of the mesh nearest `point` within `reach` metres, if any.
    std::optional<Vec3> nearestPoint(const Vec3& point, float reach) const;
    // The corners of the shortest path over the mesh from `from` to `to` (each snapped to the
    // mesh first), both ends included; empty when there is none.
    std::vector<Vec3> findPath(const Vec3& from, const Vec3& to) const;
    // Each polygon's outline, a little above the surface: what the debug view draws.
    std::vector<std::vector<Vec3>> polygonOutlines() const;

    // The mesh drawn in the window as lines (kDebugViewKey toggles it where enabled).
    void setDebugKeyEnabled(bool on) { debugKey_ = on; }
    bool debugKeyEnabled() const { return debugKey_; }
    void setDebugViewShown(bool on) { debugShown_ = on; }
    bool debugViewShown() const { return debugShown_; }

    void beginFrame() override;
    void endOfFrame() override;

    // Moves every agent by `dt` seconds; endOfFrame calls it with the frame's game time.
    void moveAgents(float dt);

private:
    friend class NavMeshAgent;
    struct Mesh;

    // Agents, called by the component.
    void addAgent(NavMeshAgent& agent);
    void removeAgent(NavMeshAgent& agent);
    bool requestDestination(NavMeshAgent& agent, const Vec3& target);
    void stopAgent(NavMeshAgent& agent);
    bool warpAgent(NavMeshAgent& agent, const Vec3& position);
    bool agentHasPath(const NavMeshAgent& agent) const;
    float agentRemainingDistance(const NavMeshAgent& agent) const;
    Vec3 agentVelocity(const NavMeshAgent& agent) const;

    void joinCrowd(NavMeshAgent& agent);
    void leaveCrowd(NavMeshAgent& agent);
    void dropMesh();
    bool sceneWantsMesh() const;
    GameObject* sceneAnchor() const;
    void updateDebugView();

    World& world_;
    std::unique_ptr<Mesh> mesh_;
    Ref<GameObject> bakedFor_;    // a root object of the scene the mesh was baked for
    Ref<GameObject> checkedFor_;  // the scene last looked at for agents
    bool baked_ = false;        // a bake ran for the running scene (it may have found no surface)
    double bakeMilliseconds_ = 0;
    std::vector<NavMeshAgent*> agents_;
    bool debugKey_ = false;
    bool debugShown_ = false;
    Ref<GameObject> debugView_;
    int debugViewBake_ = -1;  // the bake the view shows
    int bakeCount_ = 0;
};

} // namespace rr
