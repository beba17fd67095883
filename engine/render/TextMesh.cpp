/*
 * Lays out a text component's glyph quads on demand and keeps them until an input changes, while
 * onEnable and onDisable enter it in and take it off its world's list of texts.
 */
#include "engine/render/TextMesh.h"

#include "engine/render/RenderCodecs.h"
#include "engine/render/Renderables.h"
#include "engine/scene/TypeInfo.h"

namespace rr {

void TextMesh::describe(TypeInfo<TextMesh>& t) {
    t.field("text", &TextMesh::text);
    t.field("color", &TextMesh::color);
    t.field("characterSize", &TextMesh::characterSize);
    t.field("anchor", &TextMesh::anchor);
}

const TextQuads& TextMesh::quads() const {
    // The public fields can change without notice, so each call compares them with the cached
    // copies. Colour is left out because the quads don't carry it.
    if (!laid_.valid || laid_.text != text || laid_.characterSize != characterSize || laid_.anchor != anchor) {
        laid_ = {text, characterSize, anchor, layoutText(text, characterSize, anchor), true};
    }
    return laid_.quads;
}

void TextMesh::onEnable() { enlist(renderables(world()).texts, this); }
void TextMesh::onDisable() { delist(renderables(world()).texts, this); }

} // namespace rr
