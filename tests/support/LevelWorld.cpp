/*
 * Builds a game level on fakes and lets a test drive it. The constructor adds the modules and
 * preferences first and loads the scene last, so the loaded scene finds them in place. Name
 * lookups go through find(), which skips templates and destroyed objects; the state, play and bike
 * helpers go through gc(), which needs a level controller in the world.
 */
#include "tests/support/LevelWorld.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/RegisterAll.h"

namespace rr::test {

LevelRegistry::LevelRegistry() { registerAllTypes(registry); }

LevelWorld::LevelWorld(const LevelSetup& setup) : input(world->addModule<Input>()) {
    if (setup.physics == Physics::On) physics = &world->addModule<PhysicsWorld>(*world);
    for (const auto& [key, value] : setup.prefs) prefs.setInt(key, value);
    if (setup.content.empty()) return;
    scenes = &world->addModule<SceneManager>(*world, registry, setup.content);
    if (!scenes->loadSceneNow(setup.buildIndex))
        for (const auto& line : log.captured()) ADD_FAILURE() << line;
}

// Rounds to the nearest frame, so a product just under a whole number does not lose one: 0.5 s is
// 30 frames.
void LevelWorld::seconds(float s) { frames(static_cast<int>(std::lround(s * 60.0f))); }

GameObject* LevelWorld::find(const std::string& name) {
    for (const auto& o : world->objects())
        if (o->name() == name && !o->isTemplate() && !o->destroyed()) return o.get();
    return nullptr;
}

GameObject& LevelWorld::object(const std::string& name) {
    GameObject* o = find(name);
    if (!o) ADD_FAILURE() << "no object " << name;
    // A missing name has already failed the test; the world's first object stands in so that the
    // caller still gets a valid reference.
    return o ? *o : *world->objects().front();
}

bool LevelWorld::shown(const std::string& name) { return object(name).activeInHierarchy(); }

std::string LevelWorld::text(const std::string& name) { return object(name).getComponent<ui::Text>()->text; }

float LevelWorld::timeScale() { return world->time().timeScale; }

GameControllerScript& LevelWorld::gc() { return *world->findObjectOfType<GameControllerScript>(true); }

GameState LevelWorld::state() { return gc().currentState; }

void LevelWorld::play(int scheme) {
    frames(1);
    gc().GameplayButtons(0);
    gc().selectControls(scheme);
}

GameObject& LevelWorld::bike() { return *gc().playerRef; }

Rigidbody& LevelWorld::bikeBody() { return *bike().getComponent<Rigidbody>(); }

void LevelWorld::placeBike(const Vec3& position, float yaw, const Vec3& velocity) {
    bike().transform().setPositionAndRotation(position, fromEuler({0, yaw, 0}));
    bikeBody().setVelocity(velocity);
    bikeBody().setAngularVelocity(Vec3(0));
}

} // namespace rr::test
