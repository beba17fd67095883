#include "game/track/infiniteManager.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/TypeInfo.h"

namespace rr {

void infiniteManager::describe(TypeInfo<infiniteManager>& t) {
    t.field("levelPrefab", &infiniteManager::levelPrefab)
        .field("instantionPoint", &infiniteManager::instantionPoint)
        .field("previousTrack", &infiniteManager::previousTrack)
        .field("currentTrack", &infiniteManager::currentTrack)
        .field("nextTrack", &infiniteManager::nextTrack)
        .field("randVal", &infiniteManager::randVal)
        .field("preRandVal", &infiniteManager::preRandVal);
    t.method("extendTrack", &infiniteManager::extendTrack);
}

void infiniteManager::start() { extendTrack(); }

int infiniteManager::selectRandVal() { return world().random().range(0, static_cast<int>(levelPrefab.size())); }

void infiniteManager::extendTrack() {
    const int count = static_cast<int>(levelPrefab.size());
    if (count == 0) return;
    preRandVal = randVal;
    int index = selectRandVal();
    // Redraw until the template differs from the newest segment's. A single template can
    // only follow itself, so it is taken as it is rather than redrawn for ever.
    while (count > 1 && index == randVal) index = selectRandVal();

    previousTrack = currentTrack;
    currentTrack = nextTrack;
    // A missing template or attach point stops the extension here, silently; what is done stays.
    const Ref<GameObject>& prefab = levelPrefab[static_cast<size_t>(index)];
    if (!prefab || !instantionPoint) return;
    nextTrack = Ref<GameObject>(world().instantiate(*prefab, instantionPoint->position(), instantionPoint->rotation()));
    randVal = index;
    if (previousTrack) world().destroy(*previousTrack);
}

} // namespace rr
