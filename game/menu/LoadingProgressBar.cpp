/*
 * Each frame this copies the menu's load counter, held within 0 to 100, into the bar's fill
 * fraction and the label's text; without a menu nothing changes, and the bar or the label may be
 * missing.
 */
#include "game/menu/LoadingProgressBar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/TypeInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/MainMenuScript.h"

namespace rr {

void LoadingProgressBar::describe(TypeInfo<LoadingProgressBar>& t) {
    t.field("menu", &LoadingProgressBar::menu)
        .field("fill", &LoadingProgressBar::fill)
        .field("label", &LoadingProgressBar::label);
}

void LoadingProgressBar::update() {
    if (!menu) return;
    const float percent = std::clamp(menu->counter, 0.0f, 100.0f);
    if (fill) fill->fillAmount = percent / 100;
    // Rounding down keeps 99.99 at "Loading 99%", so 100% appears only once the counter reaches
    // 100.
    if (label) label->text = "Loading " + std::to_string(static_cast<int>(std::floor(percent))) + "%";
}

} // namespace rr
