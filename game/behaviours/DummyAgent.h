#pragma once
#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;
class NavMeshAgent;

// Sends the navigation agent on its object to `target` every frame.
class DummyAgent : public Behaviour {
public:
    static void describe(TypeInfo<DummyAgent>& t);

    Ref<Transform> target;

    void start() override;
    void update() override;

private:
    Ref<NavMeshAgent> agent;
};

} // namespace rr
