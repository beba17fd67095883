#pragma once
// The boot screen around its controller: the privacy panel on the first launch (before the
// personalised-ads choice was ever made) and the keyboard and a gamepad on its panels.
#include "engine/core/Component.h"

namespace rr {

template <class T>
class TypeInfo;
class firstLevelLoading;

class BootScreen : public Behaviour {
public:
    static void describe(TypeInfo<BootScreen>& t);

    Ref<firstLevelLoading> controller;

    void update() override;

private:
    bool firstFrameDone_ = false;
};

} // namespace rr
