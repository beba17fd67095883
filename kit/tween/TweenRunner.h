#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "kit/tween/TweenState.h"

namespace rr {
class World;
}

namespace rr::tween {

// Steps every tween of a world once a frame. It sits on a hidden object that survives scene
// loads, made on the first tween.
class TweenRunner : public Behaviour {
public:
    void update() override;
    std::vector<std::shared_ptr<TweenState>>& tweens() { return tweens_; }

    // The world's runner, made when missing.
    static TweenRunner& of(World& world);
    static std::shared_ptr<TweenState> add(World& world, std::shared_ptr<TweenState> state);

private:
    std::vector<std::shared_ptr<TweenState>> tweens_;
};

} // namespace rr::tween
