#pragma once
// A world with physics, the engine's and the kit's types, a test course built in code and the
// reference bike copied from the kit's part of its shipped template. Frames check that no
// body's pose ever turns into something that is not a number.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "engine/animation/register.h"
#include "engine/audio/register.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/register.h"
#include "engine/render/register.h"
#include "engine/scene/ContentPath.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneLoader.h"
#include "kit/bike/BikeController.h"
#include "kit/bike/BikeDynamics.h"
#include "kit/bike/RiderAnimation.h"
#include "kit/bike/register.h"
#include "tests/support/TestWorld.h"

namespace rr::test {

inline constexpr float kRampAngle = 20;

struct BikeRig {
    static constexpr const char* kBikeFile = "templates/bikes/reference_bike.json";

    Registry registry;  // outlives the world, which copies through it
    TestWorld w;
    PhysicsWorld& physics;
    bool posesFinite = true;

    BikeRig() : physics((registerAll(registry), w->addModule<PhysicsWorld>(*w))) { w->setComponentCopier(&registry); }

    // The types the bike's kit part is made of: the engine's and the bike kit's.
    static void registerAll(Registry& r) {
        for (auto add : {registerAnimationTypes, registerAudioTypes, registerPhysicsTypes, registerRenderTypes,
                         registerBikeKitTypes})
            add(r);
    }

    // The shipped reference bike as the kit sees it, loaded once as an inert template: the
    // components of types only the game registers (the player's keys, the gauges, the camera
    // views) are left out. Null, with the errors reported, when it does not load.
    GameObject* referenceBike() { return bike(kBikeFile); }

    // Any shipped bike template (`file` under content/), loaded the same way.
    GameObject* bike(const std::string& file) {
        Ref<GameObject>& loaded = bikes_[file];
        if (loaded) return loaded.get();
        std::vector<SceneError> errors;
        auto text = readTextFile(std::string(RR_CONTENT_DIR) + "/" + file);
        auto doc = text ? parseSceneJson(file, *text, errors) : std::nullopt;
        if (!doc) {
            ADD_FAILURE() << file << " cannot be read";
            return nullptr;
        }
        keepKitComponents(doc->at("objects"));
        struct NoTemplates : TemplateSource {
            TemplateStatus resolve(const std::string&, GameObject*&, std::vector<SceneError>&) override {
                return TemplateStatus::Missing;
            }
        } none;
        const int scene = w->activeScene();
        w->setActiveScene(kTemplateScene);
        LoadResult r = SceneLoader(registry, none, RR_CONTENT_DIR).load(*w, file, *doc, FileKind::Template);
        w->setActiveScene(scene);
        for (const SceneError& e : r.errors) ADD_FAILURE() << e.toString();
        if (r.ok) loaded = r.roots.front();
        return loaded.get();
    }

    // A static box whose top face is centred at `top`, turned by `pitch` degrees about X.
    GameObject& slab(const std::string& name, const Vec3& top, const Vec3& size, float pitch = 0) {
        GameObject& o = w->createObject(name);
        const Quat q = fromEuler({pitch, 0, 0});
        o.transform().setPositionAndRotation(top - q * Vec3(0, size.y / 2, 0), q);
        o.addComponent<BoxCollider>()->setSize(size);
        return o;
    }

    // Flat ground along +Z with its top at y = 0, from z = -50 to 950, in tiles: ray tests
    // against one box hundreds of metres long lose their precision far from its centre.
    void flatGround() {
        for (int i = 0; i < 50; ++i) slab("Ground", {0, 0, -40.0f + 20.0f * i}, {40, 1, 20});
    }

    // From z = rampStart: a 20 degree ramp 8 m long, then a gap and a landing ramp going back down
    // at the same angle, and the flat beyond.
    void rampCourse(float rampStart) {
        flatGround();
        const float len = 8, rise = len * std::sin(glm::radians(kRampAngle)), run = len * std::cos(glm::radians(kRampAngle));
        // Negative X pitches a face up towards +Z.
        slab("Ramp", {0, rise / 2, rampStart + run / 2}, {4, 0.4f, len}, -kRampAngle);
        const float landing = rampStart + run + 9;
        slab("Table", {0, rise, landing + 2}, {4, 0.4f, 4});
        slab("Landing", {0, rise / 2, landing + 4 + run / 2}, {4, 0.4f, len}, kRampAngle);
    }

    // A copy of the reference bike (or of the bike template `file`); the tests fill its input
    // themselves.
    GameObject& spawnBike(const Vec3& at, float heading = 0, const std::string& file = kBikeFile) {
        GameObject* t = bike(file);
        EXPECT_NE(t, nullptr) << file << " did not load";
        return *w->instantiate(*t, at, fromEuler({0, heading, 0}));
    }

    // Runs `seconds` of 1/60 s frames, calling `each` before every frame.
    void run(float seconds, const std::function<void()>& each = {}) {
        const int n = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < n; ++i) {
            if (each) each();
            w.frames(1);
            checkPoses();
        }
    }

    void checkPoses() {
        for (Rigidbody* rb : w->findObjectsOfType<Rigidbody>(true)) {
            const Vec3 p = rb->transform().position();
            const Quat q = rb->transform().rotation();
            const Vec3 v = rb->velocity();
            const bool ok = std::isfinite(p.x + p.y + p.z) && std::isfinite(q.w + q.x + q.y + q.z) &&
                            std::isfinite(v.x + v.y + v.z);
            if (!ok && posesFinite) ADD_FAILURE() << rb->gameObject().name() << " has a pose that is not a number";
            posesFinite = posesFinite && ok;
        }
    }

private:
    void keepKitComponents(nlohmann::json& objects) const {
        for (nlohmann::json& o : objects) {
            if (auto it = o.find("components"); it != o.end()) {
                nlohmann::json kept = nlohmann::json::array();
                for (nlohmann::json& c : *it)
                    if (registry.find(c.value("type", ""))) kept.push_back(std::move(c));
                *it = std::move(kept);
            }
            if (auto it = o.find("children"); it != o.end()) {
                // Copies of the game's own templates on the bike (its dashboard) are no kit part.
                nlohmann::json own = nlohmann::json::array();
                for (nlohmann::json& child : *it)
                    if (!child.contains("template")) own.push_back(std::move(child));
                *it = std::move(own);
                keepKitComponents(*it);
            }
        }
    }

    std::map<std::string, Ref<GameObject>> bikes_;
};

} // namespace rr::test
