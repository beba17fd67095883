#pragma once
// Measures a horizontal list of level buttons: at creation the spacing of its first two buttons
// (`bttnDistance`, logged), and each frame how far each button stands sideways from the
// `Center` marker (`distance`). Nothing acts on these figures; the list scrolls as it is laid
// out.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rr {

template <class T>
class TypeInfo;

namespace ui {
class Button;
class RectTransform;
} // namespace ui

class ScrollRectSnap : public Behaviour {
public:
    static void describe(TypeInfo<ScrollRectSnap>& t);

    Ref<ui::RectTransform> Panel;        // the scrolled content
    std::vector<Ref<ui::Button>> Btns;   // its buttons
    Ref<ui::RectTransform> Center;       // the marker at the middle of the view
    std::vector<float> distance;         // canvas units from Center, per button
    bool dragging = false;
    int bttnDistance = 0;                // canvas units between the first two buttons
    int minButtonNum = 0;

    void awake() override;
    void update() override;
};

} // namespace rr
