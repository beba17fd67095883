/*
 * Drives one damage number from the physics clock: awake stores the start time, and each update
 * derives age, opacity and size from it. The wording is pushed into both text meshes every frame,
 * which is why a creator can set the text after the object has been made, as reportHit does.
 */
#include "game/vehicle/Hit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/TypeInfo.h"

namespace rr {

namespace {
TextMesh* hitText(const Ref<GameObject>& o) { return o ? o->getComponent<TextMesh>() : nullptr; }
} // namespace

void Hit::describe(TypeInfo<Hit>& t) {
    t.field("yellow", &Hit::yellow)
        .field("black", &Hit::black)
        .field("lifespan", &Hit::lifespan)
        .field("fadeTime", &Hit::fadeTime)
        .field("fadeSpeed", &Hit::fadeSpeed)
        .field("maxSize", &Hit::maxSize)
        .field("speed", &Hit::speed)
        .field("text", &Hit::text);
}

void Hit::awake() { startTime = static_cast<float>(world().time().fixedTime); }

void Hit::update() {
    World& w = world();
    const float t = static_cast<float>(w.time().fixedTime) - startTime;
    currentTime = t;
    if (t > lifespan) w.destroy(gameObject());
    if (t > fadeTime && fadeSpeed > 0) {
        // With the defaults, 1.5 s gives (2 - 1.5) / 1 = 0.5, and opacity reaches zero at 2 s,
        // exactly the lifespan.
        const float alpha = std::clamp((2 * fadeTime - t) / fadeSpeed, 0.0f, 1.0f);
        for (TextMesh* m : {hitText(yellow), hitText(black)})
            if (m) m->color.a = alpha;
    }
    Transform& tr = transform();
    // The size is tested before it grows, so the last step may end slightly above maxSize; at 1,
    // growth stops after about 0.32 s.
    if (tr.localScale().x < maxSize) tr.setLocalScale(Vec3((t + 0.01f) * 3));
    tr.translate(axis::up * (speed * w.time().deltaTime), Space::World);
    if (Camera* cam = Camera::main(w)) tr.lookAt(cam->transform().position());
    for (TextMesh* m : {hitText(yellow), hitText(black)})
        if (m) m->text = text;
}

} // namespace rr
