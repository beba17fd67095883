#pragma once
#include <string_view>

namespace rr::tween {

// The standard easing curves. Every curve starts at 0 and ends exactly at 1.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    // Flash curves: the quadratic curves with a brief overshoot flash near the end, for pickups
    // that pop rather than glide.
    Flash, InFlash, OutFlash, InOutFlash,
};

// The eased progress for a linear progress `t` in 0 ... 1.
float evaluate(Ease ease, float t);

// The curve a scene file names ("inOutFlash", "outQuad", ...); Linear for an unknown name.
Ease easeFromName(std::string_view name, bool* known = nullptr);
// The name a scene file gives the curve.
std::string_view easeName(Ease ease);

} // namespace rr::tween
