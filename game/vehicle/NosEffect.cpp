/*
 * Switches an effect object on, starts its sound and schedules the switch-off.
 */
#include "game/vehicle/NosEffect.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/scene/TypeInfo.h"

namespace rr {

void NosEffect::describe(TypeInfo<NosEffect>& t) {
    t.field("nosEffect", &NosEffect::nosEffect)
        .field("nosSoundSource", &NosEffect::nosSoundSource)
        .field("nosSoundClip", &NosEffect::nosSoundClip);
    t.method("StartEffect", &NosEffect::StartEffect).method("EndEffect", &NosEffect::EndEffect);
}

void NosEffect::StartEffect(float timeReq) {
    if (nosEffect) nosEffect->setActive(true);
    if (nosSoundSource) {
        nosSoundSource->setClip(nosSoundClip);
        nosSoundSource->play();
    }
    // timeReq is the delay before the object is hidden.
    invoke(&NosEffect::EndEffect, timeReq);
}

// Hides only the object; the sound is not stopped here and plays on by itself.
void NosEffect::EndEffect() {
    if (nosEffect) nosEffect->setActive(false);
}

} // namespace rr
