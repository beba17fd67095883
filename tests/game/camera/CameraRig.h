#pragma once
// A world with physics, a bike body that floats where it is put (no gravity, no wheels) and a
// chase camera with its virtual camera, built in code.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "game/camera/BikeCamera.h"
#include "kit/bike/BikeController.h"
#include "kit/camera/VirtualCamera.h"
#include "tests/support/TestWorld.h"

namespace rr::test {

struct CameraRig : TestWorld {
    Input& input;
    PhysicsWorld& physics;
    GameObject& bike;
    Rigidbody* body;
    BikeController* controller;
    GameObject& cameraObject;
    BikeCamera* camera;
    VirtualCamera* vcam;

    explicit CameraRig(int mode = 0)
        : input(world->addModule<Input>()),
          physics(world->addModule<PhysicsWorld>(*world)),
          bike(world->createObject("Bike")),
          body(bike.addComponent<Rigidbody>()),
          controller(bike.addComponent<BikeController>()),
          cameraObject(world->createObject("ChaseCamera")),
          camera(cameraObject.addComponent<BikeCamera>()),
          vcam(cameraObject.addComponent<VirtualCamera>()) {
        prefs.setInt("mode", mode);
        body->setUseGravity(false);
        body->setAngularDrag(0);
        bike.addComponent<BoxCollider>()->setSize({0.5f, 1, 2});
        bike.setLayer(9);
        camera->target = Ref<Transform>(&bike.transform());
    }

    // Rides the bike straight ahead at `kmh` through one frame.
    void rideAt(float kmh) {
        body->setVelocity(bike.transform().forward() * (kmh / 3.6f));
        frames(1);
    }
    Vec3 pivot() const { return bike.transform().position() + Vec3(0, camera->height, 0); }
    float cameraYaw() const { return cameraObject.transform().eulerAngles().y; }
};

inline void expectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// A static wall of `size` centred at `at` on `layer`.
inline GameObject& wall(World& w, const Vec3& at, const Vec3& size, int layer) {
    GameObject& o = w.createObject("Wall");
    o.transform().setPosition(at);
    o.setLayer(layer);
    o.addComponent<BoxCollider>()->setSize(size);
    return o;
}

} // namespace rr::test
