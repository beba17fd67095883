#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rr {

template <class T>
class TypeInfo;

// A strip of `width` metres through `positions`, turned to face the camera, in one colour
// (alpha blends). Positions are in world space, or in the object's space when
// useWorldSpace is off.
class LineRenderer : public Behaviour {
public:
    std::vector<Vec3> positions;
    float width = 0.1f;
    Color color{1, 1, 1, 1};
    bool useWorldSpace = true;
    bool loop = false;  // joins the last position back to the first

    static void describe(TypeInfo<LineRenderer>& t);

    // The positions in world space.
    std::vector<Vec3> worldPositions() const;

    void onEnable() override;
    void onDisable() override;
};

} // namespace rr
