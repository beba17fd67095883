#pragma once
#include <string>

#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace rr::ui {

// A text in its rectangle: wrapped to the width, aligned by `alignment`. With best fit the
// font size is the largest from resizeTextMinSize to resizeTextMaxSize that fits the rectangle.
class Text : public Graphic {
public:
    static void describe(TypeInfo<Text>& t);

    std::string text;
    int fontSize = 14;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
};

} // namespace rr::ui
