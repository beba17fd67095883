#pragma once
#include "engine/core/Ref.h"
#include "kit/tween/Tween.h"

namespace rr {

class Component;
class VirtualCamera;

// A field of view that a speed effect eases the chase camera's virtual camera to and holds
// there against the chase camera's own speed-driven view: the owner calls apply() in its
// lateUpdate, after every update has written, so the effect's view is the one drawn. Once a
// move that releases has ended, the camera is the chase camera's again.
class FieldOfViewHold {
public:
    static constexpr float kNormalView = 60;

    FieldOfViewHold() = default;
    FieldOfViewHold(const FieldOfViewHold&) = delete;
    FieldOfViewHold& operator=(const FieldOfViewHold&) = delete;
    // The tween writes into this object: it ends with it.
    ~FieldOfViewHold() { tween_.kill(); }

    // Eases from the camera's present view to `target` over `seconds`, with the tween
    // library's default easing; the tween ends with `owner`.
    void tweenTo(const Component& owner, VirtualCamera* camera, float target, float seconds, bool releaseAtEnd);
    // Sets the view at once and lets go of it.
    void snap(VirtualCamera* camera, float value);
    void apply() const;
    bool held() const { return held_; }

private:
    Ref<VirtualCamera> camera_;
    tween::Tween tween_;
    float value_ = kNormalView;
    bool held_ = false;
};

} // namespace rr
