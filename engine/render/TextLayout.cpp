#include "engine/render/TextLayout.h"

#include <algorithm>
#include <string>

#include <stb_easy_font.h>

namespace rr {

namespace {

// The font's units: lines 12 apart, capitals 7 high.
constexpr float kLinePitch = 12;
constexpr float kCapHeight = 7;

std::vector<std::string> printableLines(std::string_view text) {
    std::vector<std::string> lines(1);
    for (char ch : text) {
        if (ch == '\n') lines.emplace_back();
        else if (ch >= 32 && ch < 127) lines.back() += ch;
        else if (ch == '\t') lines.back() += "    ";
        else if (ch != '\r') lines.back() += '?';
    }
    return lines;
}

// One line's quad corners in font units (y down), from x = 0.
std::vector<Vec2> printLine(std::string line) {
    // About 270 bytes a character; a vertex is 4 floats (x, y, z, packed colour).
    std::vector<float> buffer(line.size() * 128 + 64, 0.0f);
    const int quads = stb_easy_font_print(0, 0, line.data(), nullptr, buffer.data(),
                                          static_cast<int>(buffer.size() * sizeof(float)));
    std::vector<Vec2> corners;
    for (size_t v = 0; v < static_cast<size_t>(quads) * 4; ++v) corners.emplace_back(buffer[v * 4], buffer[v * 4 + 1]);
    return corners;
}

} // namespace

TextQuads layoutText(std::string_view text, float lineHeight, TextAnchor anchor) {
    TextQuads out;
    const std::vector<std::string> lines = printableLines(text);
    const float scale = lineHeight / kLinePitch;
    const float column = static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
    const float row = static_cast<float>(static_cast<int>(anchor) / 3) * 0.5f;     // 0 upper, 0.5 middle, 1 lower

    std::vector<std::vector<Vec2>> printed;
    std::vector<float> inkWidths;
    float widest = 0;
    for (const std::string& line : lines) {
        printed.push_back(printLine(line));
        float right = 0;
        for (const Vec2& c : printed.back()) right = std::max(right, c.x);
        inkWidths.push_back(right);
        widest = std::max(widest, right);
    }
    const float blockHeight = kLinePitch * static_cast<float>(lines.size() - 1) + kCapHeight;
    out.size = Vec2(widest, blockHeight) * scale;
    const float top = blockHeight * row;
    for (size_t i = 0; i < printed.size(); ++i) {
        const float left = -inkWidths[i] * column;
        const float baseY = kLinePitch * static_cast<float>(i);
        // The font's y runs down the page; ours runs up.
        for (const Vec2& c : printed[i]) out.corners.emplace_back((left + c.x) * scale, (top - (baseY + c.y)) * scale);
    }
    return out;
}

} // namespace rr
