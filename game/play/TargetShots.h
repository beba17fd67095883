#pragma once
#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;
namespace ui {
class Text;
}

// Counts destroyed targets; the counter shows how many are left, and the last one clears the
// level 3 s later. The scene wires targetDestroyed to whatever destroys a target.
class targetShots : public Behaviour {
public:
    static void describe(TypeInfo<targetShots>& t);

    float totolTargets = 4;
    Ref<ui::Text> targetCounterText;

    void targetDestroyed();
    void callLevelClear();

private:
    float targetsCount = 0;
};

} // namespace rr
