#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace rr {

// 8-bit RGBA pixels, top row first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool empty() const { return rgba.empty(); }
    const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4]; }
};

// Writes `image` as a PNG file. False, with `error` saying why, when it cannot.
bool writePng(const Image& image, const std::string& path, std::string& error);

} // namespace rr
