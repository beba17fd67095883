/*
 * Lists the five layout inputs for TypeInfo; the rectangle and scale are left out, since Layout
 * writes them for each object it visits.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/TypeInfo.h"

namespace rr::ui {

void RectTransform::describe(TypeInfo<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
}

} // namespace rr::ui
