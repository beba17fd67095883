#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "kit/bike/BikeInterfaces.h"

namespace rr {

template <class T>
class TypeInfo;
class GameControllerScript;
namespace ui {
class Text;
}

// The endless track's save point and reset chances. Save-point triggers move the save point
// along as the bike passes them; each reset puts the bike back there and costs a chance, and a
// reset asked for with none left ends the level. The point is kept as a copy of position and
// rotation, so it outlives the segment it was taken on. It also serves the bike package's
// crash reset and the "F" key, so every way back onto the track costs a chance.
class infiniteResetSystem : public Behaviour, public BikeResetter {
public:
    static void describe(TypeInfo<infiniteResetSystem>& t);

    Ref<Transform> resetPoint;
    float resetChances = 0;
    Ref<ui::Text> resetChancesText;
    Ref<GameObject> positionSaved;
    Vec3 resetPointPos{0, 0, 0};
    Quat resetPointRot{1, 0, 0, 0};
    Ref<GameControllerScript> gameManager;

    void awake() override;
    void update() override;
    void onDisable() override;

    void changeResetPoint(Transform* newResetPoint);
    void resetBike();
    void deactivatePositionSaved();
    // The crash sequence, once the rider has lain a while: puts the crashed bike back. A bike
    // put back since it crashed (the "F" key, a fall zone) has paid for that crash already.
    void ResetCar() override;

private:
    void showChances();

    int64_t lastResetFrame_ = -1;  // the frame the bike was last put back in
};

// A trigger that puts the bike back at the endless track's save point (under the road, where
// a bike that falls lands).
class automaticResetInfiniteMode : public Behaviour {
public:
    static void describe(TypeInfo<automaticResetInfiniteMode>& t);

    Ref<infiniteResetSystem> resetManager;

    void awake() override;
    void onTriggerEnter(Collider& other) override;
};

} // namespace rr
