#pragma once
#include "engine/core/Component.h"
#include "kit/tween/Tween.h"

namespace rr {

template <class T>
class TypeInfo;
namespace ui {
class Text;
}

// A star on the course: the first "Player" collider through its trigger collects it for the
// starCollectorManager on its parent object, and the star is gone.
class starCollector : public Behaviour {
public:
    void onTriggerEnter(Collider& other) override;

private:
    bool callOnce = false;
};

// Counts the stars of a level down from `totalStars`; the last one turns the counter green and
// clears the level 2 s later.
class starCollectorManager : public Behaviour {
public:
    static void describe(TypeInfo<starCollectorManager>& t);

    int totalStars = 0;  // still to collect
    Ref<ui::Text> starsCount;

    void starCollected();
    void callLevelClear();

    int collected() const { return totalStarsCollected; }

private:
    int totalStarsCollected = 0;
    tween::Tween punch_;
};

} // namespace rr
