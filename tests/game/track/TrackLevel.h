#pragma once
// The route fixture level with physics, one frame in: the level controller has spawned a
// floating bike at the spawn point; tests put the bike where they want it and run frames.
#include <gtest/gtest.h>

#include <string>

#include "app/RegisterAll.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneManager.h"
#include "game/play/GameControllerScript.h"
#include "tests/support/TestWorld.h"

namespace rr::test {

struct TrackLevel : TestWorld {
    Registry registry;
    Input* input = nullptr;
    SceneManager* scenes = nullptr;

    explicit TrackLevel(int mode = 0) {
        registerAllTypes(registry);
        input = &world->addModule<Input>();
        world->addModule<PhysicsWorld>(*world);
        scenes = &world->addModule<SceneManager>(*world, registry, RR_TEST_DATA_DIR "/fixtures/content");
        prefs.setInt("mode", mode);
        if (!scenes->loadSceneNow(1))
            for (const auto& line : log.captured()) ADD_FAILURE() << line;
        frames(1);  // the level controller spawns the bike in its start
    }

    GameControllerScript& gc() { return *world->findObjectOfType<GameControllerScript>(true); }
    GameObject* find(const std::string& name) {
        for (const auto& o : world->objects())
            if (o->name() == name && !o->isTemplate() && !o->destroyed()) return o.get();
        return nullptr;
    }
    GameObject& object(const std::string& name) {
        GameObject* o = find(name);
        if (!o) ADD_FAILURE() << "no object " << name;
        return o ? *o : *world->objects().front();
    }
    GameObject& bike() { return *gc().playerRef; }
    Rigidbody& body() { return *bike().getComponent<Rigidbody>(); }

    // Puts the bike at `at`, moving at `velocity`, and runs `n` frames.
    void placeBike(const Vec3& at, const Vec3& velocity = Vec3(0), int n = 2) {
        bike().transform().setPositionAndRotation(at, kIdentity);
        body().setVelocity(velocity);
        frames(n);
    }
    // Past the first second, in which the reset component is blind.
    void pastBlindSecond() { frames(70); }
};

inline void expectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

} // namespace rr::test
