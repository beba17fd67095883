#pragma once
#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;

// The guidance arrow: after every frame's updates it turns towards `Target`, smoothly about
// the vertical only, or straight at it.
class lookAtDest : public Behaviour {
public:
    static void describe(TypeInfo<lookAtDest>& t);

    Ref<Transform> Target;
    bool smooth = true;
    float damping = 6;

    void lateUpdate() override;
};

} // namespace rr
