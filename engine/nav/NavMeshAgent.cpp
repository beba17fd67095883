/*
 * Passes a walking component's calls on to the world's Navigation module, which keeps the agents
 * and moves them. start() joins the module and makes it if need be; a later enable joins again,
 * and disabling or destroying leaves it. navigation_ is set only while joined, so the calls below
 * test it and otherwise keep the wish for later or give a neutral answer.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/World.h"
#include "engine/nav/Navigation.h"
#include "engine/scene/TypeInfo.h"

namespace rr {

void NavMeshAgent::describe(TypeInfo<NavMeshAgent>& t) {
    t.field("speed", &NavMeshAgent::speed)
        .field("acceleration", &NavMeshAgent::acceleration)
        .field("angularSpeed", &NavMeshAgent::angularSpeed)
        .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .field("radius", &NavMeshAgent::radius)
        .field("height", &NavMeshAgent::height)
        .property("destination", &NavMeshAgent::destination)
        .property("remainingDistance", &NavMeshAgent::remainingDistance)
        .property("hasPath", &NavMeshAgent::hasPath)
        .property("isOnNavMesh", &NavMeshAgent::isOnNavMesh);
}

void NavMeshAgent::start() { Navigation::of(world()).addAgent(*this); }

void NavMeshAgent::onEnable() {
    // The first time, start() joins; modules must not be made while a scene load runs them.
    if (!started()) return;
    // Looks the module up without making it; with none there is nothing to rejoin.
    if (Navigation* n = world().module<Navigation>()) n->addAgent(*this);
}

void NavMeshAgent::onDisable() {
    if (navigation_) navigation_->removeAgent(*this);
}

// Harmless after a disable: the first removal cleared navigation_, so this one finds null.
void NavMeshAgent::onDestroy() { onDisable(); }

bool NavMeshAgent::setDestination(const Vec3& target) {
    if (navigation_) return navigation_->requestDestination(*this, target);
    // Sent before it started: kept, and requested once it joins the mesh.
    destination_ = target;
    // joinCrowd() requests a destination again when this is set and stopped_ is not.
    hasDestination_ = true;
    stopped_ = false;
    return false;
}

void NavMeshAgent::resetPath() {
    // Cleared even while off the mesh, or a later join would take up the old walk again.
    hasDestination_ = false;
    stopped_ = false;
    if (navigation_) navigation_->stopAgent(*this);
}

bool NavMeshAgent::warp(const Vec3& position) {
    if (!navigation_) return false;
    return navigation_->warpAgent(*this, position);
}

bool NavMeshAgent::hasPath() const { return navigation_ && navigation_->agentHasPath(*this); }

float NavMeshAgent::remainingDistance() const {
    return navigation_ ? navigation_->agentRemainingDistance(*this) : kNoDistance;
}

Vec3 NavMeshAgent::velocity() const { return navigation_ ? navigation_->agentVelocity(*this) : Vec3(0, 0, 0); }

} // namespace rr
