#pragma once
#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;
class infiniteResetSystem;

// Groups an endless track segment's save-point triggers and passes their saves on to the
// scene's reset system.
class infiniteCheckPointManager : public Behaviour {
public:
    static void describe(TypeInfo<infiniteCheckPointManager>& t);

    Ref<infiniteResetSystem> resetManager;

    void awake() override;
    void registerNewSavePoint(Transform* newResetPoint);
};

// A save point on the endless track, a child of an infiniteCheckPointManager: the bike riding
// through it makes it the place a reset puts the bike back; a second later it is gone.
class infiniteCheckPoint : public Behaviour {
public:
    static void describe(TypeInfo<infiniteCheckPoint>& t);

    Ref<infiniteCheckPointManager> checkPointManager;

    void awake() override;
    void onDisable() override;
    void onTriggerEnter(Collider& other) override;

    void terminate();
};

} // namespace rr
