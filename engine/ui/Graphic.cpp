/*
 * Lists colour and raycastTarget for TypeInfo; the per-frame tint and alpha are left out.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/TypeInfo.h"

namespace rr::ui {

void Graphic::describe(TypeInfo<Graphic>& t) {
    t.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

} // namespace rr::ui
