/*
 * Finds the agent once at start, then passes it the target's current position each frame, so a
 * moving target is followed.
 */
#include "game/behaviours/DummyAgent.h"

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/TypeInfo.h"

namespace rr {

void DummyAgent::describe(TypeInfo<DummyAgent>& t) { t.field("target", &DummyAgent::target); }

void DummyAgent::start() { agent = Ref<NavMeshAgent>(gameObject().getComponent<NavMeshAgent>()); }

void DummyAgent::update() {
    if (agent && target) agent->setDestination(target->position());
}

} // namespace rr
