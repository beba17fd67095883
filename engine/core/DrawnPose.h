#pragma once
// Where things are drawn, as against where game logic finds them. A component that moves its
// object in whole fixed steps (a rigid body) may offer a pose between its last two steps, so
// that motion looks smooth at any display rate; its object and everything under it are drawn
// moved along with it. Game logic keeps reading the transform. The renderer and the cameras
// that follow a drawn object read the drawn pose, so the view sees exactly what is drawn.
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Pose.h"

namespace rr {

class Transform;

class DrawnPoseSource {
public:
    // The world pose to draw the component's object at now (its transform's pose when it is
    // not drawn elsewhere), or nothing while the component moves nothing (a body switched
    // off), so that what moves the object from further up counts instead.
    virtual std::optional<Pose> drawnPose() const = 0;

protected:
    ~DrawnPoseSource() = default;
};

// The world pose `t` is drawn at: its own, moved as the nearest source on it or above it
// that moves something moves its object.
Pose drawnPose(const Transform& t);
// t.localToWorldMatrix(), moved the same way.
Mat4 drawnMatrix(const Transform& t);

} // namespace rr
