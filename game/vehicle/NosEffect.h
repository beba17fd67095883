#pragma once
#include <string>

#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;
class AudioSource;

// Shows a nitro effect object with its sound for a while; scenes wire StartEffect to an event.
class NosEffect : public Behaviour {
public:
    static void describe(TypeInfo<NosEffect>& t);

    Ref<GameObject> nosEffect;
    Ref<AudioSource> nosSoundSource;
    std::string nosSoundClip;

    void StartEffect(float timeReq);
    void EndEffect();
};

} // namespace rr
