#pragma once
#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;

// Lifts the suspension mounts of a scooter's two wheels, found by name, to 0.1 m above each
// wheel object's origin, where its model's wheels sit.
class VespaFix : public Behaviour {
public:
    static void describe(TypeInfo<VespaFix>& t);

    Ref<GameObject> a, b;  // the front and back wheel collider objects

    void awake() override;
};

} // namespace rr
