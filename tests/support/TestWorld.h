#pragma once
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/FakePlatform.h"
#include "engine/prefs/MemoryPrefsStore.h"

namespace rr::test {

// A world on fakes: an in-memory store, a platform the test sets, a log that captures lines
// and stays quiet.
struct TestWorld {
    Log log;
    MemoryPrefsStore prefs;
    FakePlatform platform{&log};
    std::unique_ptr<World> world;

    TestWorld() {
        log.setEcho(false);
        log.startCapture();
        world = std::make_unique<World>(prefs, platform, log, 1);
    }
    World& operator*() { return *world; }
    World* operator->() { return world.get(); }

    // Headless frames of 1/60 s.
    void frames(int n) {
        for (int i = 0; i < n; ++i) world->step(1.0f / 60.0f);
    }
};

} // namespace rr::test
