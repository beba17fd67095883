/*
 * Samples a clip's curves at a given time and writes the results into a transform hierarchy. Each
 * curve finds the two keys around the time through a shared search and blends them. That search
 * relies on the keys being in time order and on the caller having ruled out an empty curve.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace rr {

namespace {

// The keys around `time` and how far between them it lies (0 ... 1).
struct Span {
    const PoseKey* a;
    const PoseKey* b;
    float t;
};

Span locate(const std::vector<PoseKey>& keys, float time) {
    if (time <= keys.front().time) return {&keys.front(), &keys.front(), 0};
    if (time >= keys.back().time) return {&keys.back(), &keys.back(), 0};
    // The first key strictly later than the time; the two returns above ensure it exists and has a
    // key before it. With keys at 0, 1, 1 and 2, time 1 starts from the second key at 1, so equal
    // times make a jump.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const PoseKey& k) { return t < k.time; });
    const PoseKey& b = *next;
    const PoseKey& a = *(next - 1);
    const float gap = b.time - a.time;
    return {&a, &b, gap > 0 ? (time - a.time) / gap : 1.0f};
}

} // namespace

Vec3 PoseCurve::samplePosition(float time) const {
    if (keys.empty()) return {0, 0, 0};
    const Span s = locate(keys, time);
    return glm::mix(s.a->value, s.b->value, s.t);
}

Quat PoseCurve::sampleRotation(float time) const {
    if (keys.empty()) return kIdentity;
    const Span s = locate(keys, time);
    return glm::normalize(glm::slerp(fromEuler(s.a->value), fromEuler(s.b->value), s.t));
}

float AnimationClip::duration() const {
    if (length > 0) return length;
    float last = 0;
    for (const PoseCurve& c : curves)
        if (!c.keys.empty()) last = std::max(last, c.keys.back().time);
    return last;
}

void AnimationClip::apply(Transform& root, float time) const {
    for (const PoseCurve& c : curves) {
        if (c.keys.empty()) continue;
        Transform* target = c.path.empty() ? &root : root.find(c.path);
        if (!target) continue;
        if (c.property == PoseProperty::Position) target->setLocalPosition(c.samplePosition(time));
        else target->setLocalRotation(c.sampleRotation(time));
    }
}

} // namespace rr
