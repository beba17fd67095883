#pragma once
#include <string>

#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/scene/SceneTestTypes.h"
#include "tests/support/TestWorld.h"

namespace rr::test {

inline std::string fixtureContent(const std::string& name = "content") {
    return std::string(RR_TEST_DATA_DIR) + "/fixtures/" + name;
}

// A test world with a scene manager over a fixture content folder and the test types.
struct SceneFixture {
    Registry registry;  // outlives the world, which copies through it
    TestWorld w;
    SceneManager& scenes;

    explicit SceneFixture(const std::string& content = fixtureContent())
        : scenes(w->addModule<SceneManager>(*w, registry, content)) {
        registerTestTypes(registry);
    }

    template <class T>
    T& component(int id) {
        GameObject* o = scenes.findById(id);
        EXPECT_NE(o, nullptr) << "no object " << id;
        T* c = o ? o->getComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr);
        return *c;
    }
};

} // namespace rr::test
