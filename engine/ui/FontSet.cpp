#include "engine/ui/FontSet.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace rr::ui {

namespace {

// A system font from Debian's DejaVu package; Dear ImGui's built-in font when it is missing.
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kLadder[] = {12, 18, 27, 40, 60, 90};
constexpr float kLargest = 200;  // pixels; larger text scales the largest font up

} // namespace

bool FontSet::prepare(ImFontAtlas& atlas, float scale) {
    scale = std::max(scale, 0.25f);
    if (!fonts_.empty() && std::abs(scale / scale_ - 1) <= 1.0f / 6) return false;
    scale_ = scale;
    atlas.Clear();
    fonts_.clear();
    const bool haveFile = std::filesystem::exists(kFontFile);
    for (float base : kLadder) {
        const float px = std::min(std::round(base * scale), kLargest);
        if (!fonts_.empty() && fonts_.back().first >= px) continue;
        ImFontConfig config;
        config.SizePixels = px;
        config.OversampleH = 2;
        ImFont* font = haveFile ? atlas.AddFontFromFileTTF(kFontFile, px, &config) : atlas.AddFontDefault(&config);
        if (font) fonts_.emplace_back(px, font);
    }
    atlas.Build();
    return true;
}

ImFont* FontSet::pick(float pixelSize) const {
    if (fonts_.empty()) return nullptr;
    for (const auto& [px, font] : fonts_)
        if (px >= pixelSize) return font;
    return fonts_.back().second;
}

} // namespace rr::ui
