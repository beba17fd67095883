#pragma once
#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "kit/tween/Ease.h"

namespace rr::tween {

// One tween as the runner steps it.
struct TweenState {
    std::function<void()> begin;        // reads the start values when the delay is over
    std::function<void(float)> apply;   // sets the value for an eased progress
    std::function<void()> completed;
    std::shared_ptr<Anchor> link;       // the tween ends when this dies
    float duration = 0;
    float delay = 0;
    float elapsed = 0;
    Ease ease = Ease::OutQuad;          // the default curve of every tween
    bool unscaled = false;
    bool started = false;
    bool finished = false;

    bool linkAlive() const { return !link || link->alive; }
};

} // namespace rr::tween
