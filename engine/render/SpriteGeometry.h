#pragma once
// Particles, lines and text as coloured world-space triangles, for the sprite pass.
#include <vector>

#include "engine/render/SpriteVertex.h"

namespace rr {

class LineRenderer;
class ParticleSystem;
class TextMesh;

// Square billboards spanned by the camera's right and up directions.
void appendParticles(const ParticleSystem& system, const Vec3& cameraRight, const Vec3& cameraUp,
                     std::vector<SpriteVertex>& out);
// One quad per segment, its width across the line and square to the view.
void appendLine(const LineRenderer& line, const Vec3& cameraPosition, std::vector<SpriteVertex>& out);
// The glyph quads placed by the text's object.
void appendText(const TextMesh& text, std::vector<SpriteVertex>& out);

} // namespace rr
