#include "engine/ui/Text.h"

#include "engine/render/RenderCodecs.h"  // alignment reads as a name, as for 3D text
#include "engine/scene/TypeInfo.h"

namespace rr::ui {

void Text::describe(TypeInfo<Text>& t) {
    t.inherit<Graphic>()
        .field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("resizeTextForBestFit", &Text::resizeTextForBestFit)
        .field("resizeTextMinSize", &Text::resizeTextMinSize)
        .field("resizeTextMaxSize", &Text::resizeTextMaxSize);
}

} // namespace rr::ui
