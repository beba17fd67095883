#pragma once
#include <utility>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace rr::ui {

// The UI's fonts in one Dear ImGui atlas, rasterised at a ladder of pixel sizes scaled with
// the largest canvas scale, so text is drawn from glyphs at least as large as it shows and
// stays crisp at any window size.
class FontSet {
public:
    // Makes `atlas` hold the ladder for `scale`, rebuilding it only when the scale changed by
    // more than a sixth. True when it rebuilt: the atlas's texture must then be made anew.
    bool prepare(ImFontAtlas& atlas, float scale);
    // The smallest font at least `pixelSize` tall (the largest when none is).
    ImFont* pick(float pixelSize) const;
    bool empty() const { return fonts_.empty(); }

private:
    float scale_ = 0;
    std::vector<std::pair<float, ImFont*>> fonts_;  // by pixel size, ascending
};

} // namespace rr::ui
