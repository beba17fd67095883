#pragma once
#include "engine/ui/FillGeometry.h"
#include "engine/ui/Graphic.h"

namespace rr::ui {

enum class ImageType { Simple, Filled };

// A coloured shape: the rectangle (no sprite), a rounded rectangle or an ellipse. A filled
// image shows `fillAmount` of it, growing along its fill method from its fill origin.
class Image : public Graphic {
public:
    static void describe(TypeInfo<Image>& t);

    ImageShape sprite = ImageShape::None;
    float cornerRadius = 10;  // canvas units, for rounded shapes
    ImageType imageType = ImageType::Simple;  // "type" names the component in scene files
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;

    // What to draw at `rect`, `scale` screen pixels per canvas unit (see filledPart), curves
    // within `tolerance` screen pixels (see shapeOutline); empty when nothing shows.
    Polygon shape(const UiRect& rect, float scale, float tolerance = kCurveTolerance) const;
};

} // namespace rr::ui
