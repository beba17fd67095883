#pragma once
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rr {

template <class T>
class TypeInfo;
class Navigation;

// Moves its object over the scene's navigation mesh towards a destination, every frame on
// game time (it stands still while the game is frozen), turning it to face where it goes.
// Agents of one mesh steer round each other. The agent owns its object's position while it
// is on the mesh; warp() puts it somewhere else.
//
// A destination off the mesh is replaced by the nearest point of the mesh (logged once until
// a destination on the mesh is set again). On a scene without a walkable surface the agent
// stays where it is, has no path and its remaining distance is infinite.
class NavMeshAgent : public Behaviour {
public:
    float speed = 3.5f;          // metres per second, at most
    float acceleration = 8.0f;   // metres per second squared, at most
    float angularSpeed = 120.0f; // degrees per second, at most
    float stoppingDistance = 0;  // metres from the destination where it stops
    float radius = 0.5f;         // the room it keeps from other agents
    float height = 2.0f;

    static void describe(TypeInfo<NavMeshAgent>& t);

    // Sends the agent towards `target`. False when there is no mesh to walk on.
    bool setDestination(const Vec3& target);
    // Where it was last sent: the point of the mesh it heads for.
    Vec3 destination() const { return destination_; }
    // Stops and forgets the destination.
    void resetPath();
    // Puts the agent at the point of the mesh nearest `position` at once. False when none.
    bool warp(const Vec3& position);

    // Whether a path to the destination exists (also once it has arrived).
    bool hasPath() const;
    // Metres left along the path to the destination; infinite when there is no path.
    float remainingDistance() const;
    // Whether the agent stands on a navigation mesh.
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }
    Vec3 velocity() const;

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class Navigation;
    static constexpr float kNoDistance = std::numeric_limits<float>::infinity();

    Navigation* navigation_ = nullptr;  // while registered
    int crowdIndex_ = -1;               // the agent's slot in the mesh's crowd, -1 when off it
    Vec3 destination_{0, 0, 0};
    bool hasDestination_ = false;
    bool stopped_ = false;              // within stoppingDistance of the destination
    bool offMeshReported_ = false;
};

} // namespace rr
