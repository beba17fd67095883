#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rr {
template <class T>
class TypeInfo;
}

namespace rr::ui {

// Something a canvas draws over its RectTransform. A raycast target catches the pointer over
// its rectangle, so it covers what lies beneath, whether or not anything handles the press.
class Graphic : public Behaviour {
public:
    static void describe(TypeInfo<Graphic>& t);

    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    // Set each frame by whatever shows a state through this graphic: a button's tint, a
    // toggle's mark fading in and out.
    void setTint(const Color& tint) { tint_ = tint; }
    void setAlpha(float alpha) { alpha_ = alpha; }
    // The colour as drawn: color × tint, alpha times the alpha.
    Color shownColor() const {
        return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * alpha_};
    }

private:
    Color tint_{1, 1, 1, 1};
    float alpha_ = 1;
};

} // namespace rr::ui
