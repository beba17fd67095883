#pragma once
#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;
namespace ui {
class Text;
}

// On a level button of the menu: shows the level's best clear time in the stored mode and the
// medal it earned ("Gold 27.67 s", "Best 95.10 s" without one), nothing before a first clear. `level` counts from 1 within its screen; the
// build index follows from the mode, as the menu's level choice reckons it.
class LevelBestTime : public Behaviour {
public:
    static void describe(TypeInfo<LevelBestTime>& t);

    int level = 1;
    Ref<ui::Text> label;

    void onEnable() override;
    void refresh();
};

} // namespace rr
