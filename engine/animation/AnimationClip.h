#pragma once
// A clip of sampled local poses: curves that move or turn the animated object or one of its
// children over time.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace rr {

class Transform;

struct PoseKey {
    float time = 0;
    Vec3 value{0, 0, 0};  // a local position, or local Euler angles in degrees
    bool operator==(const PoseKey&) const = default;
};

enum class PoseProperty { Position, Rotation };

// One property of one object over time: positions are interpolated linearly, rotations along
// the shortest arc. Before the first key the curve holds the first value, after the last the
// last one.
struct PoseCurve {
    std::string path;  // "" for the animated object itself, else a child path such as "arm/hand"
    PoseProperty property = PoseProperty::Rotation;
    std::vector<PoseKey> keys;  // in time order
    bool operator==(const PoseCurve&) const = default;

    Vec3 samplePosition(float time) const;
    Quat sampleRotation(float time) const;
};

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds; 0 means the time of the last key
    bool loop = false;
    std::vector<PoseCurve> curves;
    bool operator==(const AnimationClip&) const = default;

    float duration() const;
    // Poses `root` and its children as the clip stands at `time`; curves whose path names no
    // child are skipped.
    void apply(Transform& root, float time) const;
};

} // namespace rr
