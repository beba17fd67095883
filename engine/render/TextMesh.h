#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/render/TextLayout.h"

namespace rr {

template <class T>
class TypeInfo;

// Text in the world, in its object's XY plane, read from the object's back (looking along
// its forward). Drawn in `color`, alpha included, from both sides.
class TextMesh : public Behaviour {
public:
    std::string text;
    Color color{1, 1, 1, 1};
    float characterSize = 1;  // metres from one line to the next, before the object's scale
    TextAnchor anchor = TextAnchor::MiddleCenter;

    static void describe(TypeInfo<TextMesh>& t);

    // The glyph quads of the current text, laid out again only when something changed.
    const TextQuads& quads() const;

    void onEnable() override;
    void onDisable() override;

private:
    struct Laid {
        std::string text;
        float characterSize = 0;
        TextAnchor anchor = TextAnchor::MiddleCenter;
        TextQuads quads;
        bool valid = false;
    };
    mutable Laid laid_;
};

} // namespace rr
