/*
 * Encodes an image to PNG in memory and then writes it to disk in one go, reporting the first
 * failure as text.
 */
#include "engine/render/Image.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <stb_image_write.h>

namespace rr {

namespace {

void appendToFile(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    // Appending keeps the data whole even if the encoder hands it over in several pieces.
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

bool writePng(const Image& image, const std::string& path, std::string& error) {
    if (image.empty()) {
        error = "nothing was drawn";
        return false;
    }
    // Encoded in memory first, so a failure to write names the reason the system gives.
    std::vector<uint8_t> png;
    if (!stbi_write_png_to_func(appendToFile, &png, image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        error = "the image could not be encoded";
        return false;
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // errno is saved at once because fclose may overwrite it.
    const int writeErrno = errno;
    // Buffered bytes may reach the disk only at closing, so a full disk can show up here first.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = std::strerror(written ? errno : writeErrno);
        // A partly written file is removed, after the error text has been taken from errno.
        std::remove(path.c_str());
        return false;
    }
    return true;
}

} // namespace rr
