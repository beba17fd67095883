/*
 * Builds an image's polygon in two steps, first the whole outline and then, for filled images, the
 * part the fill shows.
 */
#include "engine/ui/Image.h"

#include "engine/scene/TypeInfo.h"

namespace rr::ui {

void Image::describe(TypeInfo<Image>& t) {
    t.inherit<Graphic>()
        .field("sprite", &Image::sprite)
        .field("cornerRadius", &Image::cornerRadius)
        .field("imageType", &Image::imageType)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillAmount", &Image::fillAmount)
        .field("fillClockwise", &Image::fillClockwise);
}

Polygon Image::shape(const UiRect& rect, float scale, float tolerance) const {
    // The radius is in canvas units and needs the scale (10 at 1.5 gives 15 pixels); the tolerance
    // is already in pixels.
    Polygon outline = shapeOutline(rect, sprite, cornerRadius * scale, tolerance);
    if (imageType == ImageType::Simple) return outline;
    return filledPart(outline, rect, fillMethod, fillOrigin, fillAmount, fillClockwise);
}

} // namespace rr::ui
