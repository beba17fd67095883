#pragma once
#include <string>

#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;

// A floating damage number: two 3D texts (a yellow face over a black shadow) that grow to
// `maxSize`, rise at `speed`, face the camera, fade out after `fadeTime` and go after
// `lifespan` seconds.
class Hit : public Behaviour {
public:
    static void describe(TypeInfo<Hit>& t);

    // The objects of the two text meshes.
    Ref<GameObject> yellow;
    Ref<GameObject> black;
    float startTime = 0;
    float currentTime = 0;
    float lifespan = 2;
    float fadeTime = 1;
    float fadeSpeed = 1;
    float maxSize = 1;
    float speed = 1;
    std::string text;

    void awake() override;
    void update() override;
};

} // namespace rr
