// The screenshot key in a window: "C" writes a PNG of four times the window's size into the
// pictures folder and logs where.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/render/RenderModule.h"
#include "engine/render/Window.h"
#include "game/behaviours/ScreenshotKey.h"
#include "tests/support/LevelWorld.h"

namespace rr::test {
namespace {

namespace fs = std::filesystem;

TEST(ScreenshotKeyGl, TheCKeySavesAPngIntoThePicturesFolderAndLogsItsPath) {
    // The window outlives the world, whose renderer frees its GPU objects in the window's context.
    Log windowLog;
    windowLog.setEcho(false);
    std::unique_ptr<Window> window =
        Window::open({.title = "screenshot test", .width = 64, .height = 48, .vsync = false, .hidden = true, .allowOffscreen = true},
                     windowLog);
    if (!window) GTEST_SKIP() << "no window";
    LevelWorld w{LevelSetup{}};
    w->addModule<RenderModule>(*w, *window);
    const fs::path pictures = fs::temp_directory_path() / ("rr-pictures-" + std::to_string(::getpid()));
    fs::create_directories(pictures);
    ::setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);

    w->createObject("Screens").addComponent<screns>();
    w.frames(1);
    w.input.pressKey(Key::C);
    w.frames(1);

    const fs::path file = pictures / screns::kFileName;
    EXPECT_EQ(w.log.captured().back(), "Screenshot saved to " + file.string());
    std::ifstream in(file, std::ios::binary);
    char signature[8] = {};
    in.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    // 256 x 192 pixels: the width and height words of the header.
    char header[16] = {};
    in.read(header, 16);
    EXPECT_EQ(static_cast<unsigned char>(header[10]), 256 >> 8);
    EXPECT_EQ(static_cast<unsigned char>(header[15]), 192 & 0xff);
    ::unsetenv("XDG_PICTURES_DIR");
    fs::remove_all(pictures);
}

} // namespace
} // namespace rr::test
