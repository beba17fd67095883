/*
 * Gives the UI component types the names that scene files use for them, each by one call on the
 * caller's Registry. The strings are part of the scene format: changing one here leaves scenes
 * with the old name unable to find their type.
 */
#include "engine/ui/register.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultFocus.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace rr {

void registerUiTypes(Registry& registry) {
    registry.add<ui::Canvas>("Canvas");
    registry.add<ui::CanvasScaler>("CanvasScaler");
    registry.add<ui::RectTransform>("RectTransform");
    registry.add<ui::Image>("Image");
    registry.add<ui::Text>("Text");
    registry.add<ui::Button>("Button");
    registry.add<ui::Slider>("Slider");
    registry.add<ui::Toggle>("Toggle");
    registry.add<ui::DefaultFocus>("DefaultFocus");
}

} // namespace rr
