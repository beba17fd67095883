/*
 * Adds the on-screen button and the drag pad to the scene registry by name.
 */
#include "kit/input/register.h"

#include "engine/scene/Registry.h"
#include "kit/input/TouchPad.h"
#include "kit/input/VirtualButton.h"

namespace rr {

void registerInputKitTypes(Registry& registry) {
    registry.add<VirtualButton>("VirtualButton");
    registry.add<TouchPad>("TouchPad");
}

} // namespace rr
