#pragma once

namespace rr {

// A subsystem the world drives at fixed points of its frame (input, physics, rendering, the
// scene manager). Each hook is empty by default.
class WorldModule {
public:
    virtual ~WorldModule() = default;
    // Phase 1: platform events and input.
    virtual void beginFrame() {}
    // Phase 4, once per fixed step after every fixedUpdate: a physics step and its events.
    virtual void fixedStep(float /*dt*/) {}
    // Phase 9, after this frame's destructions: scene loads complete here.
    virtual void endOfFrame() {}
    // Phase 10: drawing.
    virtual void render() {}
};

} // namespace rr
