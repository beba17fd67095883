#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;

// Lays the endless track: copies a random segment template (never the same one twice running)
// at the attach point the newest segment announced, and removes the segment that lies behind
// the one the bike rides on, so two segments stay alive: the bike's and the one ahead.
class infiniteManager : public Behaviour {
public:
    static void describe(TypeInfo<infiniteManager>& t);

    std::vector<Ref<GameObject>> levelPrefab;
    Ref<Transform> instantionPoint;
    Ref<GameObject> previousTrack;
    Ref<GameObject> currentTrack;
    Ref<GameObject> nextTrack;
    int randVal = 0;
    int preRandVal = 0;

    void start() override;

    void extendTrack();
    int selectRandVal();
};

} // namespace rr
