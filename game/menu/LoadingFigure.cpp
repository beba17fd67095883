#include "game/menu/LoadingFigure.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/Image.h"

namespace rr {

void LoadingFigure::describe(TypeInfo<LoadingFigure>& t) { t.field("turnSeconds", &LoadingFigure::turnSeconds); }

void LoadingFigure::update() {
    auto* image = gameObject().getComponent<ui::Image>();
    if (!image || !(turnSeconds > 0)) return;
    phase_ = std::fmod(phase_ + world().time().unscaledDeltaTime / turnSeconds, 2.0f);
    image->imageType = ui::ImageType::Filled;
    // The head grows clockwise from the origin; then the part is measured the other way from
    // the origin and shrinks, so the tail runs clockwise after the head.
    const bool head = phase_ < 1;
    image->fillClockwise = head;
    image->fillAmount = head ? phase_ : 2 - phase_;
}

} // namespace rr
