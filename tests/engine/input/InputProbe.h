#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WorldModule.h"

namespace rr::test {

// Writes down, in every update, what `read` says about the input; tests compare the lines.
class InputProbe : public Behaviour {
public:
    std::function<std::string()> read;
    std::vector<std::string> seen;
    void update() override { seen.push_back(read()); }
};

// A module that runs `onBegin` in the first phase of every frame and `onRender` in the last,
// the way a window pumps events and draws.
class PhaseHook : public WorldModule {
public:
    std::function<void()> onBegin, onRender;
    void beginFrame() override {
        if (onBegin) onBegin();
    }
    void render() override {
        if (onRender) onRender();
    }
};

} // namespace rr::test
