#pragma once
// The boot screen around its controller: the privacy panel on the first launch (before the
// personalised-ads choice was ever made), the keyboard and a gamepad on its panels, and, when
// the menu scene the controller asks for cannot load (this version has none yet), a notice in
// place of the loading panel with a way on into career level 1.
#include "engine/core/Component.h"
#include "engine/scene/SceneManager.h"

namespace rr {

template <class T>
class TypeInfo;
class firstLevelLoading;

class BootScreen : public Behaviour {
public:
    static void describe(TypeInfo<BootScreen>& t);

    Ref<firstLevelLoading> controller;
    Ref<GameObject> menuMissingPanel;
    int firstLevel = 1;  // build index of career level 1

    void update() override;
    // Loads career level 1 in the career mode, behind the loading panel.
    void playFirstLevel();

private:
    bool firstFrameDone_ = false;
    AsyncLoad levelLoad_;
};

} // namespace rr
