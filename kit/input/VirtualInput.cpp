/*
 * Reads on-screen controls by name with a fresh search of the world at each call. Nothing is
 * cached, so controls that appear, vanish or change their name need no bookkeeping here.
 */
#include "kit/input/VirtualInput.h"

#include "engine/core/World.h"
#include "kit/input/TouchPad.h"
#include "kit/input/VirtualButton.h"

namespace rr {

namespace {

template <class Test>
bool anyButton(World& world, std::string_view name, Test test) {
    for (VirtualButton* b : world.findObjectsOfType<VirtualButton>())
        if (b->enabled() && b->buttonName == name && test(*b)) return true;
    return false;
}

} // namespace

bool VirtualInput::getButton(World& world, std::string_view name) {
    return anyButton(world, name, [](const VirtualButton& b) { return b.held(); });
}

bool VirtualInput::getButtonDown(World& world, std::string_view name) {
    return anyButton(world, name, [](const VirtualButton& b) { return b.wentDown(); });
}

bool VirtualInput::getButtonUp(World& world, std::string_view name) {
    return anyButton(world, name, [](const VirtualButton& b) { return b.wentUp(); });
}

Vec2 VirtualInput::getAxis(World& world, std::string_view padName) {
    // The first enabled match decides even when it rests at (0, 0); a second pad of the same name
    // is not read.
    for (TouchPad* p : world.findObjectsOfType<TouchPad>())
        if (p->enabled() && p->padName == padName) return p->axis();
    return {0, 0};
}

} // namespace rr
