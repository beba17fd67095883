#pragma once
#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;
class infiniteManager;

// The marker trigger on an endless track segment: it tells the manager where the following
// segment attaches (`instPoint`), and the first time the bike rides through it, asks for the
// next segment and removes itself.
class infiniteTrack : public Behaviour {
public:
    static void describe(TypeInfo<infiniteTrack>& t);

    Ref<Transform> instPoint;
    Ref<infiniteManager> manager;
    bool canExtendTrack = true;

    void start() override;
    void onDisable() override;
    void onTriggerEnter(Collider& other) override;

    void findInfiniteManager();
};

} // namespace rr
