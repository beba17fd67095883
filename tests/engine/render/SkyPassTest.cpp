// The sky pass against the sky worked out per pixel from the same GLSL, read back from an
// off-screen target: the baked cube's faces, warp and resolution, the turning sky with the sun
// and the stars, baking again only when what the cube holds changes, and the state a bake
// leaves. Skipped when there is no display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/GlSpace.h"
#include "engine/render/Material.h"
#include "engine/render/Window.h"
#include "engine/render/gl/Framebuffer.h"
#include "engine/render/gl/Shaders.h"
#include "engine/render/gl/SkyPass.h"

namespace rr {
namespace {

// The whole sky of every pixel, as the pass drew it before it was baked.
const char* const kPerPixelSky = R"(
in vec3 vDirection;
out vec4 fragColor;
void main() {
    vec3 d = normalize(vDirection);
    vec4 base = skyBase(d);
    fragColor = vec4(base.rgb + base.a * skyLights(d), 1.0);
}
)";

// Both ways of drawing get this one sun, so a difference between their pictures can't come from
// the light. Its y is 0.7 / 0.986 = 0.71, about 45 degrees above the horizon.
const Vec3 kTowardsSun = glm::normalize(Vec3(-0.35f, 0.7f, -0.6f));
const Vec3 kSunColor{1.1f, 1.05f, 0.97f};

struct Difference {
    int largest = 0;  // of 255, in any channel
    double mean = 0;  // the largest channel's, over the pixels
};

// Takes each pixel's worst colour channel: a pixel off by (1, 3, 2) counts once, as 3, in both the
// largest and the mean. Alpha is left out. Both images must be of the same size and not empty, as
// b is indexed by a's length and the sum is divided by the pixel count.
Difference compare(const Image& a, const Image& b) {
    Difference d;
    double sum = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        int m = 0;
        for (size_t c = 0; c < 3; ++c) m = std::max(m, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
        d.largest = std::max(d.largest, m);
        sum += m;
    }
    d.mean = sum / static_cast<double>(a.rgba.size() / 4);
    return d;
}

// The window is shared by the whole suite, while googletest makes a new fixture for each test.
// Every test so starts with an unused pass_, which the counts of bakes below depend on, but
// inherits whatever GL state the test before it left in the window.
class SkyPassGl : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Log log;
        log.setEcho(false);
        log.startCapture();
        window_ = Window::open({.title = "sky test", .width = 64, .height = 64, .vsync = false, .hidden = true, .allowOffscreen = true}, log);
        // Without a window the first captured log line becomes the reason for skipping. The empty
        // check comes first because front() needs at least one line.
        if (!window_) skipReason_ = log.captured().empty() ? "no window" : log.captured().front();
    }
    // Closes the window once the last fixture is gone, so pass_ and the programs are destroyed
    // while it is still open.
    static void TearDownTestSuite() { window_.reset(); }

    void SetUp() override {
        // The skip returns from SetUp before any GL call and keeps the test's body from running.
        // TearDown still runs.
        if (!window_) GTEST_SKIP() << skipReason_;
        log_.setEcho(false);
        log_.startCapture();
        ASSERT_TRUE(pass_.build(log_));
        // kPerPixelSky comes last because its main calls skyBase and skyLights, and GLSL wants
        // functions declared before they are called.
        ASSERT_TRUE(perPixel_.build("per-pixel sky", {shaders::kSkyVertex},
                                    {shaders::kSkyPrelude, shaders::kSkyLights, shaders::kSkyBase, kPerPixelSky}, log_));
        // The same sky with the star chunk added. drawPerPixel chooses between the two programs by
        // the look's star density.
        ASSERT_TRUE(perPixelStars_.build("per-pixel starry sky", {shaders::kSkyVertex},
                                         {shaders::kSkyPrelude, shaders::kSkyStars, shaders::kSkyLights, shaders::kSkyBase, kPerPixelSky}, log_));
        // The per-pixel triangle has no vertex attributes, yet a core profile context refuses to
        // draw without a vertex array bound.
        glGenVertexArrays(1, &vao_);
    }
    void TearDown() override {
        // Still 0 when SetUp skipped or failed before making it.
        if (vao_) glDeleteVertexArrays(1, &vao_);
    }

    // A camera at the origin turned by `euler` degrees, 60 degrees high.
    static Mat4 view(const Vec3& euler, int width, int height) {
        // The casts matter: as whole numbers 1280 / 720 would give an aspect of 1, and 720 / 1280
        // one of 0.
        return gl_space::perspective(60, static_cast<float>(width) / static_cast<float>(height), 0.3f, 1000) *
               gl_space::viewMatrix({0, 0, 0}, fromEuler(euler));
    }

    Image drawPass(const Mat4& viewProjection, const SkyLook& look, Framebuffer& target, int width, int height) {
        glBindFramebuffer(GL_FRAMEBUFFER, target.id());
        glViewport(0, 0, width, height);
        glEnable(GL_DEPTH_TEST);
        // Lets a fragment at exactly the cleared depth of 1 through, which GL's default GL_LESS
        // would reject.
        glDepthFunc(GL_LEQUAL);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        pass_.draw(viewProjection, look, kTowardsSun, kSunColor);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return target.read();
    }

    // The reference picture, from the same camera, look and sun as drawPass. Nothing is cleared,
    // so the one triangle has to reach every pixel of the target.
    Image drawPerPixel(const Mat4& viewProjection, const SkyLook& look, Framebuffer& target, int width, int height) {
        GlProgram& p = look.starDensity > 0 ? perPixelStars_ : perPixel_;
        glBindFramebuffer(GL_FRAMEBUFFER, target.id());
        glViewport(0, 0, width, height);
        // The target may still hold depths from drawPass, and they must not hide any of the
        // triangle.
        glDisable(GL_DEPTH_TEST);
        p.use();
        // The sky's turn enters through the rays here, so the base needs no rotation of its own.
        p.set("uSkyRays", skyRays(viewProjection, look.rotation));
        setSkyBaseUniforms(p, look.base);
        setSkyLightUniforms(p, look, kTowardsSun, kSunColor);
        glBindVertexArray(vao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return target.read();
    }

    static inline std::unique_ptr<Window> window_;
    static inline std::string skipReason_;
    Log log_;
    SkyPass pass_;
    GlProgram perPixel_, perPixelStars_;
    GLuint vao_ = 0;
};

// One pass_ draws all the cases in turn, so each case also shows that the cube was brought up to
// date after the sky or the octaves of the one before.
TEST_F(SkyPassGl, TheBakedSkyLooksLikeTheSkyWorkedOutPerPixel) {
    Material overcast = Material::daySky();
    overcast.setFloat("_CloudCover", 0.85f);
    overcast.setFloat("_Exposure", 1.3f);
    overcast.setFloat("_Rotation", 200);
    Material starryCloudy = Material::nightSky();
    starryCloudy.setFloat("_CloudCover", 0.4f);
    starryCloudy.setFloat("_Rotation", 37);
    struct Case {
        const char* what;
        Material sky;
        int octaves;
        Vec3 euler;  // the camera's turn
        int width, height;
    };
    const Case cases[] = {
        {"day, low quality, along the horizon", Material::daySky(), 2, {8, 150, 0}, 1280, 720},
        {"day, high quality, up into the clouds", Material::daySky(), 5, {-40, 150, 0}, 1280, 720},
        {"day, medium quality, straight up", Material::daySky(), 3, {-89, 20, 0}, 1280, 720},
        {"overcast and exposed, turned, towards the sun", overcast, 2, {-25, 210, 0}, 1280, 720},
        {"night, the ground below the horizon", Material::nightSky(), 2, {35, 0, 0}, 1280, 720},
        {"night with stars, portrait", Material::nightSky(), 2, {-30, 75, 0}, 720, 1280},
        {"stars behind clouds, tilted", starryCloudy, 5, {-20, 300, 10}, 1280, 720},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Framebuffer target(c.width, c.height);
        ASSERT_TRUE(target.valid());
        const SkyLook look = SkyLook::of(c.sky, c.octaves);
        const Mat4 vp = view(c.euler, c.width, c.height);
        // C++ leaves open which argument is drawn first. Either order works on the one target,
        // since each function sets the depth test it needs and returns its own Image.
        const Difference d = compare(drawPass(vp, look, target, c.width, c.height), drawPerPixel(vp, look, target, c.width, c.height));
        EXPECT_LE(d.largest, 4) << "of 255";
        // With half the pixels one step off the mean is 0.5 and passes, but a whole picture one
        // step off gives 1 and fails, even though the largest difference allows it.
        EXPECT_LT(d.mean, 0.6) << "most pixels within the rounding of 8-bit colour";
    }
}

TEST_F(SkyPassGl, ItBakesAgainOnlyWhenTheGradientOrTheCloudsChange) {
    constexpr int kSide = 160;
    Framebuffer target(kSide, kSide);
    ASSERT_TRUE(target.valid());
    const Mat4 vp = view({-30, 40, 0}, kSide, kSide);
    Material sky = Material::daySky();
    // Returns the pass's running total, not the bakes of this draw, so an unchanged number means
    // that the cube was reused.
    auto bakesFor = [&](const Material& m, int octaves) {
        drawPass(vp, SkyLook::of(m, octaves), target, kSide, kSide);
        return pass_.texture().bakes();
    };
    EXPECT_EQ(bakesFor(sky, 2), 1);
    EXPECT_EQ(pass_.texture().faceSize(), 512);
    sky.setFloat("_Rotation", 45);
    sky.setFloat("_SunSize", 0.1f);
    sky.setFloat("_StarDensity", 0.5f);
    EXPECT_EQ(bakesFor(sky, 2), 1) << "the turn, the sun and the stars are drawn per pixel";
    EXPECT_EQ(bakesFor(sky, 5), 2) << "the quality's cloud layers";
    EXPECT_EQ(pass_.texture().faceSize(), 768) << "finer layers, finer texels";
    sky.setColor("_HorizonColor", {0.9f, 0.5f, 0.2f, 1});
    EXPECT_EQ(bakesFor(sky, 5), 3);
    // What the cube holds now is the new horizon, not the old one.
    const SkyLook look = SkyLook::of(sky, 5);
    const Difference d = compare(drawPass(vp, look, target, kSide, kSide), drawPerPixel(vp, look, target, kSide, kSide));
    EXPECT_LE(d.largest, 4);
    sky.setFloat("_CloudCover", 0);
    // Taking the clouds away is itself a change of what the cube holds, hence one more bake.
    EXPECT_EQ(bakesFor(sky, 5), 4);
    EXPECT_EQ(bakesFor(sky, 2), 4) << "without clouds the layers make no difference";
    // The count has not moved since the fourth bake, so that bake already went back to 512
    // although 5 octaves were asked for.
    EXPECT_EQ(pass_.texture().faceSize(), 512);
}

TEST_F(SkyPassGl, ABakeLeavesTheTargetViewportAndScissorAsTheyWere) {
    constexpr int kWidth = 200, kHeight = 100;
    Framebuffer target(kWidth, kHeight);
    ASSERT_TRUE(target.valid());
    glBindFramebuffer(GL_FRAMEBUFFER, target.id());
    // glClear obeys the scissor, so it is off while the whole target turns red.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // A camera drawing into the left half only, as a camera's rect does.
    glViewport(0, 0, kWidth / 2, kHeight);
    glScissor(0, 0, kWidth / 2, kHeight);
    glEnable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The first draw of a new pass_ has to bake, so the baking happens with the half-width
    // viewport and scissor in force.
    pass_.draw(view({0, 0, 0}, kWidth / 2, kHeight), SkyLook::of(Material::daySky(), 2), kTowardsSun, kSunColor);
    ASSERT_EQ(pass_.texture().bakes(), 1);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // 100 here; a viewport left over from baking would be as wide as a cube face, 512.
    EXPECT_EQ(viewport[2], kWidth / 2);
    // The window's state outlives this test, and a scissor left on would clip the clears of later
    // ones.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const Image image = target.read();
    // Samples at (50, 25) and (150, 25), well inside each half. The left one started as pure red,
    // so more blue than red means the sky reached this target after the bake.
    const uint8_t* left = image.at(kWidth / 4, kHeight / 4);
    const uint8_t* right = image.at(kWidth * 3 / 4, kHeight / 4);
    EXPECT_GT(left[2], left[0]) << "sky blue in the camera's half";
    EXPECT_EQ(right[0], 255) << "the other half keeps its red";
    EXPECT_EQ(right[2], 0);
}

} // namespace
} // namespace rr
