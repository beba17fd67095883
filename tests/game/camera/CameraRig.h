#pragma once
// The shared level fixture with physics and a level built in code: a bike body that floats where
// it is put (no gravity, no wheels) and a chase camera with its virtual camera.
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "game/camera/BikeCamera.h"
#include "kit/bike/BikeController.h"
#include "kit/camera/VirtualCamera.h"
#include "tests/support/LevelWorld.h"
#include "tests/support/VecExpect.h"

namespace rr::test {

struct CameraRig : LevelWorld {
    GameObject& bike;
    Rigidbody* body;
    BikeController* controller;
    GameObject& cameraObject;
    BikeCamera* camera;
    VirtualCamera* vcam;

    explicit CameraRig(int mode = 0)
        : LevelWorld({{}, 1, Physics::On, {{"mode", mode}}}),  // no content: the level is built here
          bike(world->createObject("Bike")),
          body(bike.addComponent<Rigidbody>()),
          controller(bike.addComponent<BikeController>()),
          cameraObject(world->createObject("ChaseCamera")),
          camera(cameraObject.addComponent<BikeCamera>()),
          vcam(cameraObject.addComponent<VirtualCamera>()) {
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

// A static wall of `size` centred at `at` on `layer`.
inline GameObject& wall(World& w, const Vec3& at, const Vec3& size, int layer) {
    GameObject& o = w.createObject("Wall");
    o.transform().setPosition(at);
    o.setLayer(layer);
    o.addComponent<BoxCollider>()->setSize(size);
    return o;
}

} // namespace rr::test
