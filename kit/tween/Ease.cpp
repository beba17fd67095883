/*
 * Maps a linear progress to an eased one and translates curves to and from the names that scene
 * files use. evaluate() clamps its input and answers both ends itself, so the formulas in its
 * switch see values strictly between 0 and 1. The name table is indexed by the enum's numeric
 * value, which ties its order to the order in Ease.h: a curve moved in one must be moved in the
 * other.
 */
#include "kit/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace rr::tween {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;

// Four parabolas of one steepness that meet at height 1: at t = 1 / 2.75 the first gives 7.5625 /
// 7.5625 = 1 and the second starts with 0.25 + 0.75 = 1. The added constants are the low points of
// the rebounds.
float outBounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        const float u = t - 1.5f / d;
        return n * u * u + 0.75f;
    }
    if (t < 2.5f / d) {
        const float u = t - 2.25f / d;
        return n * u * u + 0.9375f;
    }
    const float u = t - 2.625f / d;
    return n * u * u + 0.984375f;
}

// A quadratic curve that rises 8% past its end at 85% of the way and settles back.
float flash(float q, float t) {
    // Half a sine wave over 0.7 ... 1, zero at both ends, so it joins the curve without a jump.
    // OutFlash at t = 0.85 gives 0.9775 + 0.08 = 1.0575.
    const float bump = t > 0.7f ? std::sin((t - 0.7f) / 0.3f * kPi) * 0.08f : 0.0f;
    return q + bump;
}

} // namespace

float evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Without these two exits some curves would miss their ends: InExpo gives 2^-10, about 0.001,
    // at 0.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InQuart: return std::pow(t, 4.0f);
    case Ease::OutQuart: return 1 - std::pow(1 - t, 4.0f);
    case Ease::InOutQuart: return t < 0.5f ? 8 * std::pow(t, 4.0f) : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
    case Ease::InQuint: return std::pow(t, 5.0f);
    case Ease::OutQuint: return 1 - std::pow(1 - t, 5.0f);
    case Ease::InOutQuint: return t < 0.5f ? 16 * std::pow(t, 5.0f) : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
    case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo: return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: return 1 + (kBack + 1) * std::pow(t - 1, 3.0f) + kBack * std::pow(t - 1, 2.0f);
    case Ease::InOutBack: {
        // Each half is drawn at half height, so the larger constant is needed to keep the swing
        // past the ends at about 10%, as in InBack and OutBack.
        const float c = kBack * 1.525f;
        return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c + 1) * 2 * t - c)) / 2
                        : (std::pow(2 * t - 2, 2.0f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
    }
    case Ease::InElastic: return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
    case Ease::OutElastic: return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
    case Ease::InOutElastic: {
        const float c = 2 * kPi / 4.5f;
        return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                        : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
    }
    case Ease::InBounce: return 1 - outBounce(1 - t);
    case Ease::OutBounce: return outBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    case Ease::Flash: return flash(t, t);
    case Ease::InFlash: return flash(t * t, t);
    case Ease::OutFlash: return flash(1 - (1 - t) * (1 - t), t);
    case Ease::InOutFlash: return flash(t < 0.5f ? 2 * t * t : 1 - (-2 * t + 2) * (-2 * t + 2) / 2, t);
    }
    // Reached for a value outside the enum, which then runs linearly.
    return t;
}

namespace {
constexpr std::array<std::string_view, 35> kEaseNames = {
    "linear", "inSine", "outSine", "inOutSine", "inQuad", "outQuad", "inOutQuad", "inCubic", "outCubic",
    "inOutCubic", "inQuart", "outQuart", "inOutQuart", "inQuint", "outQuint", "inOutQuint", "inExpo", "outExpo",
    "inOutExpo", "inCirc", "outCirc", "inOutCirc", "inBack", "outBack", "inOutBack", "inElastic", "outElastic",
    "inOutElastic", "inBounce", "outBounce", "inOutBounce", "flash", "inFlash", "outFlash", "inOutFlash"};
// Compares counts up to InOutFlash, which therefore has to stay the last curve; names in the wrong
// order would still compile.
static_assert(kEaseNames.size() == static_cast<size_t>(Ease::InOutFlash) + 1, "a name for every curve");
} // namespace

// The match is exact, case included. `known` may be null; it is what tells an unknown name from a
// real "linear".
Ease easeFromName(std::string_view name, bool* known) {
    for (size_t i = 0; i < kEaseNames.size(); ++i)
        if (kEaseNames[i] == name) {
            if (known) *known = true;
            return static_cast<Ease>(i);
        }
    if (known) *known = false;
    return Ease::Linear;
}

std::string_view easeName(Ease ease) {
    const auto i = static_cast<size_t>(ease);
    // A value outside the table reads as "linear"; a negative one becomes a huge size_t and fails
    // the same test.
    return i < kEaseNames.size() ? kEaseNames[i] : kEaseNames[0];
}

} // namespace rr::tween
