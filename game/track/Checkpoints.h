#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;
class lookAtDest;

// An ordered route: the checkpoints are this object's children in order and the finish zone
// is the last child. The guidance arrow points at child 0, the current checkpoint; a passed
// checkpoint destroys itself, so the next one moves up. The finish zone's box collider stays
// off until the finish is the arrow's target or one child is left.
class CheckpointRoute : public Behaviour {
public:
    static void describe(TypeInfo<CheckpointRoute>& t);

    Ref<lookAtDest> arrowScript;
    std::vector<Ref<GameObject>> parkingSpot;  // element 0 carries the finish zone's box collider

    void start() override;
    void update() override;

    // A checkpoint was passed: the arrow moves on to the next child.
    void changeTarget();
    void activateParkingSpot(bool isActive);

    // The route's class-wide count of children not yet passed.
    virtual int& checkpointCount() = 0;

private:
    bool finishOpened_ = false;  // "over here" is logged once each time the count falls to 1
};

// The route of checkpoints that save the respawn point.
class Checkpoints : public CheckpointRoute {
public:
    struct Shared {
        int checkpointCount = 0;
    };
    static void describe(TypeInfo<Checkpoints>& t);
    int& checkpointCount() override;
};

// The same route with a class-wide count of its own, for scenes that hold a second route.
class Checkpoints1 : public CheckpointRoute {
public:
    struct Shared {
        int checkpointCount = 0;
    };
    static void describe(TypeInfo<Checkpoints1>& t);
    int& checkpointCount() override;
};

} // namespace rr
