// The renderer's pictures, read back from an off-screen window: the sky and a lit cube,
// the field of view, screenshots at a multiple of the window, portrait proportions, shadows,
// transparency, the turning sky, a moving body drawn between its physics steps, the GPU
// copies of meshes freed with them, the round shapes' coarser meshes, light that follows the
// sky, terrain (its blocks' seams and shadows), instanced scenery, the low quality's picture,
// the surface programs' variants and the colour each draws, and frames shown late under a
// software renderer. Skipped when there is no display.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <stb_image.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/core/DrawnPose.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Scenery.h"
#include "engine/render/Terrain.h"
#include "engine/render/Window.h"
#include "engine/render/gl/MeshCache.h"
#include "engine/render/gl/Shaders.h"
#include "engine/render/gl/SurfaceProgram.h"
#include "tests/support/TestWorld.h"

namespace rr {
namespace {

// Draws small scenes into one hidden window shared by the whole suite and judges the pixels that
// come back. A typical test builds the fixture's camera, light, sky and red cube, steps a frame,
// then alternates between changing a component and calling capture, which draws the scene as it
// stands without another frame. Expected places come from the camera's own world-to-screen maths
// or from proportions of the window size. A few tests skip the pictures and check the mesh caches,
// the shader programs or the window's pending frame directly.
constexpr int kWidth = 320, kHeight = 180;

// The fixture's sky, about (51, 102, 204), fails on all three channels, so only the cube or
// something else painted red is counted. The limits leave room for shading: a lit red face may be
// dimmer than 255.
bool isRed(const uint8_t* p) { return p[0] > 150 && p[1] < 60 && p[2] < 60; }

int countRed(const Image& image) {
    int n = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) n += isRed(image.at(x, y));
    return n;
}

// A plain sum from 0 to 765 without weights for the eye, enough to compare the same pixel in two
// pictures.
int brightness(const uint8_t* p) { return p[0] + p[1] + p[2]; }

// The window is static and outlives the tests, while the world, its render module and the
// fixture's objects are new for each one. A test that changes the window itself therefore has to
// put it back.
class RenderGl : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The log is captured so that the first line about a failed open can become the skip
        // message.
        Log log;
        log.setEcho(false);
        log.startCapture();
        window_ = Window::open({.title = "render test", .width = kWidth, .height = kHeight, .vsync = false, .hidden = true, .allowOffscreen = true}, log);
        if (!window_) skipReason_ = log.captured().empty() ? "no window" : log.captured().front();
    }
    static void TearDownTestSuite() { window_.reset(); }

    void SetUp() override {
        // GTEST_SKIP returns from SetUp and the test body is not run, so neither this function nor
        // a test dereferences a null window_.
        if (!window_) GTEST_SKIP() << skipReason_;
        render_ = &w->addModule<RenderModule>(*w, *window_);
    }

    // A camera 5 m behind the origin looking along +Z, a red cube at the origin lit from
    // behind the camera, and a sky of one colour.
    void buildFixture() {
        GameObject& cam = w->createObject("camera");
        // The tag makes this the main camera.
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 0, -5});
        camera_ = cam.addComponent<Camera>();

        GameObject& sun = w->createObject("sun");
        sun.transform().setRotation(lookRotation({0.3f, -0.5f, 1}));
        light_ = sun.addComponent<Light>();

        GameObject& settings = w->createObject("settings");
        settings_ = settings.addComponent<RenderSettings>();
        // Shares the material with the settings, so a later change through sky_ shows in the next
        // picture. Once a test puts another material into settings_->skybox, sky_ still refers to
        // the old one.
        sky_ = settings_->skybox;
        // With the three colours equal, and neither sun nor clouds, a sky pixel has the same
        // colour wherever it is sampled.
        for (const char* name : {"_SkyColor", "_HorizonColor", "_GroundColor"}) sky_->setColor(name, kSky);
        sky_->setFloat("_SunSize", 0);
        sky_->setFloat("_CloudCover", 0);

        cube_ = &w->createObject("cube");
        auto* r = cube_->addComponent<MeshRenderer>();
        // Pure red with no green or blue, so shading changes how bright the cube is but keeps it
        // within what isRed looks for.
        r->material().setColor({1, 0, 0, 1});
    }

    // With the cube 2 m up and the light along (1, -1, 0) over a ground the caller has made,
    // the cube's centre casts onto the ground at (2, 0, 0), and (-2, 0, 0) is in the open.
    void expectTheCubesShadowOnTheGround() {
        // The caller must have set the cube and the light first and left the light's shadows on.
        // From (0, 2, 0) a ray along (1, -1, 0) drops 2 m while moving 2 m along x, which gives
        // (2, 0, 0).
        camera_->transform().setPosition({0, 6, -8});
        camera_->transform().lookAt(Vec3(1, 0, 0));
        w.frames(1);
        // Both points are projected once; the camera stays put between the two captures, so the
        // same pixels can be compared.
        const Vec3 shadow = camera_->worldToScreenPoint({2, 0, 0});
        const Vec3 open = camera_->worldToScreenPoint({-2, 0, 0});
        const Image shadowed = render_->capture();
        // The second picture differs in the shadow alone, so slope, distance and ambient light
        // cancel out of the comparison. Shadows stay off when this returns.
        light_->shadows = false;
        const Image unshadowed = render_->capture();
        auto at = [](const Image& i, const Vec3& p) { return brightness(i.at(static_cast<int>(p.x), static_cast<int>(p.y))); };
        // The shadowed spot must lose more than 40% of its brightness, while the open one must
        // match to the last unit: a shadow that leaked there would show as any difference at all.
        EXPECT_LT(at(shadowed, shadow), at(unshadowed, shadow) * 0.6);
        EXPECT_EQ(at(shadowed, open), at(unshadowed, open));
    }

    std::string tempPng(const char* name) const {
        // The process id keeps test processes running side by side from writing to the same file.
        return (std::filesystem::temp_directory_path() /
                ("rr-render-" + std::to_string(getpid()) + "-" + name + ".png")).string();
    }

    static inline const Color kSky{0.2f, 0.4f, 0.8f, 1};
    // Opened once for the suite and released in TearDownTestSuite; null means that no window could
    // be had, with the reason in skipReason_.
    static inline std::unique_ptr<Window> window_;
    static inline std::string skipReason_;
    test::TestWorld w;
    RenderModule* render_ = nullptr;
    // This and the pointers below stay null until buildFixture runs, and they do not own what they
    // point to: the objects belong to the world.
    Camera* camera_ = nullptr;
    Light* light_ = nullptr;
    GameObject* cube_ = nullptr;
    RenderSettings* settings_ = nullptr;
    std::shared_ptr<Material> sky_;
};

TEST_F(RenderGl, ScreenshotShowsTheSkyAboveAndTheCubeInTheMiddle) {
    buildFixture();
    w.frames(1);
    const std::string path = tempPng("fixture");
    ASSERT_TRUE(render_->screenshot(path));
    int width = 0, height = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, which the offsets of 4
    // bytes a pixel below depend on. The deleter hands the pixels back to stb_image.
    std::unique_ptr<uint8_t, void (*)(void*)> png(stbi_load(path.c_str(), &width, &height, &channels, 4), stbi_image_free);
    // Removed before the first assertion that could leave the test, so a failure leaves no file
    // behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(png);
    ASSERT_EQ(width, kWidth);
    ASSERT_EQ(height, kHeight);
    // Row 2, middle column: (2 * 320 + 160) * 4 = byte 3200. Rows count from the top, so this lies
    // in the sky.
    const uint8_t* top = png.get() + (2 * width + width / 2) * 4;
    EXPECT_NEAR(top[0], kSky.r * 255, 2);
    EXPECT_NEAR(top[1], kSky.g * 255, 2);
    EXPECT_NEAR(top[2], kSky.b * 255, 2);
    const uint8_t* middle = png.get() + (height / 2 * width + width / 2) * 4;
    EXPECT_TRUE(isRed(middle)) << int(middle[0]) << " " << int(middle[1]) << " " << int(middle[2]);

    // A path that cannot be written must give false and a log line naming it.
    const std::string nowhere = "/nonexistent-dir/shot.png";
    EXPECT_FALSE(render_->screenshot(nowhere));
    EXPECT_TRUE(w.log.captured().back().starts_with("Cannot write the screenshot " + nowhere)) << w.log.captured().back();
}

TEST_F(RenderGl, NarrowerFieldOfViewMakesTheCubeBigger) {
    buildFixture();
    w.frames(1);
    const int wide = countRed(render_->capture());
    // No frame is stepped after this: capture reads the camera's field of view as it is now.
    camera_->fieldOfView = 30;
    const int narrow = countRed(render_->capture());
    EXPECT_GT(wide, 100);
    // tan(30) / tan(15) squared is about 4.6.
    EXPECT_GT(narrow, wide * 3);
}

TEST_F(RenderGl, ScreenshotAtTwiceTheWindowIsTwiceAsLarge) {
    buildFixture();
    w.frames(1);
    const Image one = render_->capture(1);
    const Image two = render_->capture(2);
    ASSERT_EQ(two.width, 2 * kWidth);
    ASSERT_EQ(two.height, 2 * kHeight);
    // (320, 180) is the middle of the 640 by 360 picture, where the cube stands.
    EXPECT_TRUE(isRed(two.at(kWidth, kHeight)));
    // Twice the size each way means four times the pixels; the allowance of 0.6 of the small count
    // is 15% of the expected one, for the cube's edges.
    EXPECT_NEAR(countRed(two), 4 * countRed(one), countRed(one) * 0.6) << "the same picture, in finer pixels";
    // A size outside 1 to 8 gives an empty image and a log line instead of a picture.
    EXPECT_TRUE(render_->capture(0).empty());
    EXPECT_TRUE(w.log.contains("Screenshot size must be 1 to 8 times the window's, not 0"));
}

TEST_F(RenderGl, PortraitRequestTurnsTheWindow) {
    w.platform.setOrientation(Orientation::Portrait);
    w.frames(1);
    EXPECT_EQ(window_->size(), Vec2(kHeight, kWidth));
    // Turning back is also what the other tests rely on, since they share this window and assume
    // 320 by 180. The checks before it are EXPECTs, so a failed one does not prevent it.
    w.platform.setOrientation(Orientation::Landscape);
    w.frames(1);
    EXPECT_EQ(window_->size(), Vec2(kWidth, kHeight));
}

TEST_F(RenderGl, TheLightsShadowDarkensTheGroundBehindACube) {
    buildFixture();
    cube_->transform().setPosition({0, 2, 0});
    light_->transform().setRotation(lookRotation({1, -1, 0}));
    // At full strength the shadow removes the light's whole share, leaving only what the ambient
    // light gives, which makes the 40% drop easy to reach.
    light_->shadowStrength = 1;
    GameObject& ground = w->createObject("ground");
    ground.addComponent<MeshRenderer>()->shape = ShapeKind::Plane;
    expectTheCubesShadowOnTheGround();
}

TEST_F(RenderGl, TransparentSurfacesBlendOverWhatIsBehind) {
    buildFixture();
    GameObject& glass = w->createObject("glass");
    // Between the camera at z = -5 and the cube at the origin, so the middle pixel looks through
    // the glass at the cube.
    glass.transform().setPosition({0, 0, -2});
    auto* r = glass.addComponent<MeshRenderer>();
    Material& m = r->material();
    // Unlit, so that the green reaches the blend at full strength and half of it is 255 / 2, about
    // 128.
    m.shader = ShaderKind::Unlit;
    m.transparent = true;
    m.setColor({0, 1, 0, 1});
    // The tint's alpha of 0.5 is what makes the glass half see-through; its white leaves the green
    // as it is.
    m.setColor("_TintColor", {1, 1, 1, 0.5f});
    w.frames(1);
    const Image image = render_->capture();
    const uint8_t* middle = image.at(kWidth / 2, kHeight / 2);
    EXPECT_NEAR(middle[1], 128, 3) << "half of the glass's green";
    EXPECT_GT(middle[0], 100) << "and half of the red cube behind it";
    // Catches glass blended over the sky in place of the cube: half of the sky's blue would be
    // about 102.
    EXPECT_LT(middle[2], 10);
}

TEST_F(RenderGl, SkyRotationTurnsTheClouds) {
    buildFixture();
    // Without the cube the whole picture is sky, so a changed pixel can only come from the sky.
    w->destroy(*cube_);
    sky_->setFloat("_CloudCover", 0.7f);
    sky_->setColor("_HorizonColor", {0.6f, 0.7f, 0.9f, 1});
    camera_->transform().setEulerAngles({-30, 0, 0});
    w.frames(1);
    const Image before = render_->capture();
    sky_->setFloat("_Rotation", 90);
    const Image after = render_->capture();
    int changed = 0;
    // Compares the red byte of each pixel, which is enough because the clouds and the sky differ
    // in red. At least 5% of the 57600 pixels, more than 2880, must change.
    for (size_t i = 0; i < before.rgba.size(); i += 4) changed += before.rgba[i] != after.rgba[i];
    EXPECT_GT(changed, kWidth * kHeight / 20);
}

// The mean column of the red pixels.
double redColumn(const Image& image) {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (isRed(image.at(x, y))) {
                sum += x;
                ++n;
            }
    // -1 lies outside the columns of any picture, so a cube that has vanished cannot pass for one
    // at the left edge.
    return n ? sum / n : -1;
}

TEST_F(RenderGl, AMovingBodyIsDrawnBetweenItsPhysicsSteps) {
    buildFixture();
    PhysicsWorld& physics = w->addModule<PhysicsWorld>(*w);
    physics.setInterpolates(true);
    cube_->transform().setPosition({-2, 0, 0});
    cube_->addComponent<BoxCollider>();
    auto* rb = cube_->addComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setVelocity({25, 0, 0});  // half a metre a step
    // Four frames of 1/60 s are 0.0667 s: three steps of 0.02 s and 0.0067 s left over.
    w.frames(4);  // a third of a step past the last one
    const double moving = redColumn(render_->capture());
    const Vec3 drawn = drawnPose(cube_->transform()).position, stepped = cube_->transform().position();
    // If the drawn and stepped places were nearly the same, the comparison below would prove
    // nothing.
    ASSERT_GT(glm::distance(drawn, stepped), 0.1f);
    // The same cube standing still at each place, for comparison.
    physics.setInterpolates(false);
    cube_->transform().setPosition(drawn);
    const double atDrawn = redColumn(render_->capture());
    cube_->transform().setPosition(stepped);
    const double atStepped = redColumn(render_->capture());
    EXPECT_NEAR(moving, atDrawn, 0.5);
    // Near the origin, 5 m from the camera, a metre covers about 31 pixels (90 / tan(30) / 5), so
    // 5 pixels are some 16 cm.
    EXPECT_GT(std::abs(moving - atStepped), 5) << "not where the last step left it";
}

TEST_F(RenderGl, AnUploadGoesOnceItsMeshHasNoUser) {
    ShapeMeshCache shapes;
    MeshCache uploads;
    // This handle keeps the cube's mesh in use for the whole test, so its upload has to survive
    // the loop.
    ShapeMeshHandle kept = shapes.get(ShapeKind::Cube);
    uploads.get(kept);
    for (int i = 0; i < 50; ++i) {
        ShapeParams p;
        // A new radius each pass asks for a new mesh. The ramp's handle goes at the end of the
        // pass, which leaves its upload free to be dropped.
        p.radius = 2 + 0.1f * static_cast<float>(i);
        const ShapeMeshHandle ramp = shapes.get(ShapeKind::CurvedRamp, p);
        EXPECT_GT(uploads.get(ramp).indexCount, 0);
        EXPECT_LE(uploads.size(), 2u) << "the cube and at most the last ramp";
    }
    // Compares addresses: the same mesh must lead to the same upload, not to an equal copy.
    EXPECT_EQ(&uploads.get(kept), &uploads.get(shapes.get(ShapeKind::Cube))) << "a hit uploads nothing";
}

TEST_F(RenderGl, ARoundShapesCoarserMeshesAreMadeOnceAndOtherShapesIgnoreFacets) {
    ShapeMeshCache shapes;
    MeshCache uploads;
    const ShapeMeshHandle ball = shapes.get(ShapeKind::Sphere), box = shapes.get(ShapeKind::Cube);
    // The references here are held across later calls on the cache, so an upload must not move in
    // memory when others are added.
    const GpuMesh& full = uploads.get(ball);
    const GpuMesh& coarse = uploads.get(ball, 8);
    // The two end rings have 8 triangles each and the two middle ones 16 each, 48 in all.
    EXPECT_LT(coarse.indexCount * 10, full.indexCount) << "8 facets around, 4 rings: 48 triangles against 960";
    EXPECT_EQ(&uploads.get(ball, 8), &coarse);
    // The bounds stay those of the full ball, so whatever is decided from them does not depend on
    // the facets chosen.
    EXPECT_EQ(coarse.boundsCenter, full.boundsCenter);
    EXPECT_EQ(coarse.boundsRadius, full.boundsRadius);
    // Asking for the full number of facets returns the shape's own mesh and not a second one. A
    // cube gives its own mesh for any number.
    EXPECT_EQ(&uploads.get(ball, kRoundFacets), &full);
    EXPECT_EQ(&uploads.get(box, 8), &uploads.get(box));
    const ShapeMeshHandle flat = shapes.get(ShapeKind::Plane);
    const GpuMesh& patch = uploads.plane(flat, 1);
    EXPECT_EQ(patch.indexCount, 6) << "a patch of road is one quad";
    EXPECT_EQ(&uploads.plane(flat, 1), &patch);
    EXPECT_EQ(patch.boundsRadius, uploads.get(flat).boundsRadius);
    // The same rule for planes: the full number of cells gives the plane's own mesh, and a shape
    // that is no plane ignores the number.
    EXPECT_EQ(&uploads.plane(flat, kPlaneCells), &uploads.get(flat));
    EXPECT_EQ(&uploads.plane(box, 1), &uploads.get(box));
    // The ball, the box and the plane are the three.
    EXPECT_EQ(uploads.size(), 3u) << "the coarse meshes are not the shapes' own";
}

// Balls from 3 to 22 pixels across their radius take coarse meshes of 8 to 16 facets, each
// its own batch, and the small ones' copies then join a finer batch's draw: every ball must
// still be drawn where it stands.
TEST_F(RenderGl, RoundShapesOfEverySizeAreEachDrawnWhateverDrawTheyJoin) {
    buildFixture();
    w->destroy(*cube_);
    const float radii[] = {3, 5, 8, 12, 18, 22};
    // Pixels covered by one metre seen from a metre away, about 156; at distance d a metre covers
    // 156 / d.
    const float pixelsPerMetre = 90 * std::sqrt(3.0f);  // half the height over tan(30 degrees)
    // The tangent of half the horizontal view, about 1.03, which turns a share of the width into
    // metres at a given distance.
    const float across = std::tan(glm::radians(30.0f)) * kWidth / kHeight;
    for (int i = 0; i < 6; ++i) {
        // From 25 to 75 m off. The camera stands at z = -5, hence distance - 5 below.
        const float distance = 25 + 10 * static_cast<float>(i);
        const float column = 0.12f + 0.15f * static_cast<float>(i);
        GameObject& ball = w->createObject("ball");
        // Column 0 is the left edge and 1 the right one. The balls stand 48 pixels apart, more
        // than the 18 + 22 of the two largest neighbours' radii, so none hides another.
        ball.transform().setPosition({(2 * column - 1) * across * distance, 0, distance - 5});
        // The scale is the diameter in metres that gives the wanted radius in pixels: 3 pixels at
        // 25 m need 2 * 3 * 25 / 156, about 0.96.
        ball.transform().setLocalScale(Vec3(2 * radii[i] * distance / pixelsPerMetre));
        auto* r = ball.addComponent<MeshRenderer>();
        r->shape = ShapeKind::Sphere;
        r->material().setColor({1, 0, 0, 1});
    }
    w.frames(1);
    const Image image = render_->capture();
    for (int i = 0; i < 6; ++i) {
        const int x = static_cast<int>((0.12f + 0.15f * static_cast<float>(i)) * kWidth);
        EXPECT_TRUE(isRed(image.at(x, kHeight / 2))) << "ball " << i << " of " << radii[i] << " pixels";
    }
}

TEST_F(RenderGl, ANightSkyGetsNightLightWhenTheLightFollowsTheSky) {
    buildFixture();
    // Grey has a share of each channel, so a change in the light's colour or strength shows in the
    // sum; pure red would answer to the red light alone.
    cube_->getComponent<MeshRenderer>()->material().setColor({0.4f, 0.4f, 0.4f, 1});
    cube_->transform().setEulerAngles({0, 30, 0});
    w.frames(1);
    // Each call draws a new picture, so the value follows the settings as they are at that moment.
    auto middle = [&] { return brightness(render_->capture().at(kWidth / 2, kHeight / 2)); };
    const int day = middle();
    settings_->skybox = std::make_shared<Material>(Material::nightSky());
    // The middle pixel is the cube and not the sky, which is why a new sky alone must leave it
    // exactly as it was.
    EXPECT_EQ(middle(), day) << "unless asked, the light stays the scene's own";
    settings_->lightFromSky = true;
    const int night = middle();
    EXPECT_LT(night, day / 2) << day << " by day, " << night << " by night";
    settings_->skybox = std::make_shared<Material>(Material::daySky());
    EXPECT_NEAR(middle(), day, day / 5) << "the day preset's light is the default light";
}

TEST_F(RenderGl, FogFromTheSkyFadesTheFarGroundIntoTheHorizon) {
    buildFixture();
    w->destroy(*cube_);
    auto* t = w->createObject("ground").addComponent<Terrain>();
    t->hillHeight = 0;
    t->size = 4000;
    // From 2 m up, the row just below the middle meets flat ground far out, and the bottom rows
    // meet it only a few metres ahead.
    camera_->transform().setPosition({0, 2, 0});
    camera_->farClipPlane = 3000;
    settings_->fog = true;
    settings_->fogFromSky = true;
    settings_->fogStartDistance = 10;
    settings_->fogEndDistance = 100;
    const Color horizon{0.9f, 0.5f, 0.1f, 1};
    sky_->setColor("_HorizonColor", horizon);
    w.frames(1);
    const Image image = render_->capture();
    // Just below the middle: ground far beyond the fog's end, drawn in the horizon's colour.
    const uint8_t* far = image.at(kWidth / 2, kHeight / 2 + 2);
    SCOPED_TRACE(std::to_string(far[0]) + " " + std::to_string(far[1]) + " " + std::to_string(far[2]));
    EXPECT_NEAR(far[0], horizon.r * 255, 6);
    EXPECT_NEAR(far[1], horizon.g * 255, 6);
    EXPECT_NEAR(far[2], horizon.b * 255, 6);
    // Here the ray meets the ground after about 3.5 m, short of the 10 m where the fog starts.
    const uint8_t* near = image.at(kWidth / 2, kHeight - 2);
    EXPECT_GT(std::abs(near[2] - far[2]), 30) << "the near ground keeps its own colour";
}

// Fog ending close by lets the far blocks take their coarsest level right next to fine ones;
// the red behind the ground would show through any crack along their seams.
TEST_F(RenderGl, TerrainBlocksOfDifferentDetailLeaveNoCracksAsTheViewMoves) {
    buildFixture();
    w->destroy(*cube_);
    auto* t = w->createObject("ground").addComponent<Terrain>();
    t->hillHeight = 80;
    t->hillSpacing = 200;
    // A crack shows the clear colour, so a plain red one makes it countable; the grey fog keeps
    // the ground itself from turning red.
    camera_->clearFlags = CameraClearFlags::SolidColor;
    camera_->backgroundColor = {1, 0, 0, 1};
    camera_->farClipPlane = 3000;
    settings_->fog = true;
    settings_->fogColor = {0.5f, 0.5f, 0.5f, 1};
    settings_->fogStartDistance = 20;
    settings_->fogEndDistance = 150;
    for (float z = -900; z <= 900; z += 150) {
        SCOPED_TRACE("at z " + std::to_string(z));
        // Stays 120 m above the ground at each of the 13 stops, so that no hill swallows the
        // camera.
        camera_->transform().setPosition({z * 0.3f, t->heightAt(z * 0.3f, z) + 120, z});
        // Falling 120 m over the 108 m ahead tilts the view about 48 degrees down. Even the top
        // edge, 30 degrees higher, then stays below the horizon, so no sky is counted as a crack.
        camera_->transform().lookAt({z * 0.3f + 40, 0, z + 100});
        EXPECT_EQ(countRed(render_->capture()), 0);
    }
}

// Only the blocks the shadow map reaches look it up; those near the camera are among them.
TEST_F(RenderGl, TerrainUnderTheCameraTakesTheLightsShadow) {
    buildFixture();
    cube_->transform().setPosition({0, 2, 0});
    light_->transform().setRotation(lookRotation({1, -1, 0}));
    light_->shadowStrength = 1;
    // Without hills the terrain is flat, as the shared check needs its ground at height 0.
    w->createObject("ground").addComponent<Terrain>()->hillHeight = 0;
    expectTheCubesShadowOnTheGround();
}

TEST_F(RenderGl, SceneryIsDrawnWhereItsAreasAre) {
    buildFixture();
    w->destroy(*cube_);
    camera_->transform().setPosition({0, 3, -20});
    GameObject& woods = w->createObject("woods");
    auto* trees = woods.addComponent<Scenery>();
    // The first two numbers are the area's centre in x and z, and the other two its extent.
    trees->areas = {{0, 10, 20, 10}};
    trees->trees = 40;
    w.frames(1);
    auto green = [](const Image& image) {
        int n = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const uint8_t* p = image.at(x, y);
                // The sky does not count, as its blue exceeds its green; a pixel must be greener
                // than both other channels by more than 15.
                n += p[1] > p[0] + 15 && p[1] > p[2] + 15;
            }
        return n;
    };
    const int seen = green(render_->capture());
    EXPECT_GT(seen, kWidth * kHeight / 100);
    // However near or far a copy stands, only its detail changes: a tree just ahead fills much
    // of the view, and a wood 170 m off, a few pixels a tree, still shows.
    trees->areas = {{0, -14, 0.1f, 0.1f}};
    trees->trees = 1;
    EXPECT_GT(green(render_->capture()), kWidth * kHeight / 10);
    trees->areas = {{0, 150, 100, 20}};
    trees->trees = 40;
    EXPECT_GT(green(render_->capture()), 40);
    trees->areas = {{0, -40, 20, 10}};  // behind the camera
    EXPECT_EQ(green(render_->capture()), 0);
    // Back to the area that was seen at first, so that the count of 0 below comes from the
    // inactive object and not from the place.
    trees->areas = {{0, 10, 20, 10}};
    woods.setActive(false);
    EXPECT_EQ(green(render_->capture()), 0);
}

TEST_F(RenderGl, AWindowThatShowsFramesLateShowsEachAtTheNextFramesRendering) {
    buildFixture();
    w.frames(1);
    // Whether frames are shown late depends on the renderer the window got, so the rest applies
    // only to windows that do it.
    if (!window_->showsFramesLate()) {
        EXPECT_FALSE(window_->framePending()) << "shown at once";
        return;
    }
    // Left whole in the back buffer, to be shown by the next frame's rendering.
    EXPECT_TRUE(window_->framePending());
    uint8_t middle[4] = {};
    // Reads the window's back buffer directly, because a capture would draw again. OpenGL counts
    // rows from the bottom, which makes no difference in the middle.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(kWidth / 2, kHeight / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, middle);
    EXPECT_TRUE(isRed(middle)) << int(middle[0]) << " " << int(middle[1]) << " " << int(middle[2]);
    // A frame stepped without drawing still shows the pending one, and leaves none.
    render_->setDrawing(false);
    w.frames(1);
    EXPECT_FALSE(window_->framePending());
    // Drawing again must leave a frame pending once more, so showing late is not a state that ends
    // with the first skipped frame.
    render_->setDrawing(true);
    w.frames(1);
    EXPECT_TRUE(window_->framePending());
}

TEST_F(RenderGl, TheLowQualityDrawsTheSamePictureOverTheWholeWindow) {
    buildFixture();
    w.frames(1);
    // 3 is stored for High and 1 for Low; a capture takes the stored value as it stands, with no
    // frame in between.
    w.prefs.setInt("GraphicsQuality", 3);
    const int full = countRed(render_->capture());
    w.prefs.setInt("GraphicsQuality", 1);
    const Image low = render_->capture();
    ASSERT_EQ(low.width, kWidth);
    // The count may differ by 2%, for edges drawn differently, but not by the amounts a picture of
    // another size would bring.
    EXPECT_NEAR(countRed(low), full, full * 0.02) << "the same cube at the same size";
    EXPECT_TRUE(isRed(low.at(kWidth / 2, kHeight / 2)));
    const uint8_t* top = low.at(kWidth / 2, 2);
    EXPECT_NEAR(top[2], kSky.b * 255, 3);
}

TEST_F(RenderGl, EverySurfaceProgramVariantBuildsAndABrokenOneIsLoggedOnce) {
    // Two choices each for light, shadow and texture: 8 variants, each built in every fog mode and
    // with both vertex shaders.
    std::vector<SurfaceVariant> variants;
    for (bool lit : {false, true})
        for (bool shadowed : {false, true})
            for (bool textured : {false, true}) variants.push_back({.lit = lit, .shadowed = shadowed, .textured = textured});
    for (const char* vertex : {shaders::kSurfaceVertex, shaders::kModelVertex}) {
        SurfaceProgram program(w.log, "test", vertex);
        for (const SurfaceVariant& v : variants)
            for (int fog = 0; fog < SurfaceProgram::kFogModes; ++fog)
                EXPECT_TRUE(program.build(v, fog)) << w.log.captured().back();
    }
    // The undeclared name makes the vertex shader fail to compile. Both uses must report failure,
    // while the log may hold one line for them.
    SurfaceProgram broken(w.log, "broken", "void main() { undeclared = 1.0; }");
    EXPECT_FALSE(broken.use({}));
    EXPECT_FALSE(broken.use({}));
    const std::vector<std::string> lines = w.log.captured();
    ASSERT_FALSE(lines.empty());
    // The empty variant is lit and textured without shadow, as the name in the message spells out.
    EXPECT_TRUE(lines.back().starts_with("Shader broken lit textured fog 0 failed: ")) << lines.back();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("Shader "); }), 1);
}

// The middle of grey ground seen from above at 5 m, against its colour worked out by hand:
// lit or not, in the cube's shadow or not, in each fog mode; a plane (the surface program) and
// a flat terrain (the model program) alike.
TEST_F(RenderGl, ASurfaceIsDrawnInItsLightShadowAndFog) {
    buildFixture();
    // At 45 degrees the ground gets cos 45, about 0.707, of the light.
    light_->transform().setRotation(lookRotation({1, -1, 0}));  // onto the ground at 45 degrees
    light_->shadowStrength = 0.75f;
    cube_->transform().setPosition({-2, 2, 0});  // its shadow falls on the origin
    GameObject& ground = w->createObject("ground");
    auto* plane = ground.addComponent<MeshRenderer>();
    plane->shape = ShapeKind::Plane;
    const Color grey{0.5f, 0.45f, 0.4f, 1};
    plane->material().setColor(grey);
    auto* terrain = w->createObject("terrain").addComponent<Terrain>();
    terrain->hillHeight = 0;
    terrain->size = 40;
    // Its own material with the plane's grey, so that one expected colour serves for both grounds.
    terrain->material = std::make_shared<Material>();
    terrain->material->setColor(grey);
    // sqrt(4 * 4 + 3 * 3) = 5 m from the origin, the distance the fog shares are worked out for.
    camera_->transform().setPosition({0, 4, -3});
    camera_->transform().lookAt(Vec3(0));
    settings_->fogStartDistance = 0;
    settings_->fogEndDistance = 10;
    // Over 5 m linear fog from 0 to 10 leaves 0.5, exponential fog exp(-0.1 * 5), about 0.61, and
    // squared exponential fog exp(-0.5 * 0.5), about 0.78.
    settings_->fogDensity = 0.1f;

    struct Case {
        const char* name;
        bool lit, shadows, caster;
        // How far from the camera shadows are drawn: 80 covers the ground 5 m away, 0.5 does not.
        float shadowReach;
        int fog;  // 0 none, else 1 + FogMode
        float visibility;  // the share of the surface's own colour through the fog at 5 m
    };
    const Case cases[] = {
        {"lit in the open", true, true, false, 80, 0, 1},
        {"lit in the cube's shadow", true, true, true, 80, 0, 1},
        {"lit, shadows off", true, false, true, 80, 0, 1},
        {"lit, the shadow beyond the light's reach", true, true, true, 0.5f, 0, 1},
        {"unlit beside the shadow", false, true, true, 80, 0, 1},
        {"unlit in linear fog", false, true, false, 80, 1, 0.5f},
        {"lit in exponential fog", true, true, false, 80, 2, std::exp(-0.5f)},
        {"lit in the shadow in squared exponential fog", true, true, true, 80, 3, std::exp(-0.25f)},
    };
    const Vec3 middle = camera_->worldToScreenPoint(Vec3(0));
    const float diffuse = std::sqrt(0.5f);
    for (bool onTerrain : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (onTerrain ? " on the terrain" : " on the plane"));
            // The two grounds lie in the same place, so only one may be active at a time.
            plane->gameObject().setActive(!onTerrain);
            terrain->gameObject().setActive(onTerrain);
            plane->material().shader = terrain->material->shader = c.lit ? ShaderKind::Lit : ShaderKind::Unlit;
            light_->shadows = c.shadows;
            light_->shadowDistance = c.shadowReach;
            cube_->setActive(c.caster);
            settings_->fog = c.fog != 0;
            if (c.fog) settings_->fogMode = static_cast<FogMode>(c.fog - 1);
            // 10 only separates the two reaches in the table, 80 and 0.5; a new case with a reach
            // near 5 would need a finer test.
            const bool inShadow = c.shadows && c.caster && c.shadowReach > 10;
            // In the shadow a quarter of the light is left: 0.707 * (1 - 0.75), about 0.18. The
            // ambient light is not reduced.
            const float light = diffuse * (inShadow ? 1 - light_->shadowStrength : 1);
            const Color& a = settings_->ambientLight;
            const Color& l = light_->color;
            const Color& f = settings_->fogColor;
            const Vec3 own = c.lit ? Vec3(grey.r * (a.r + l.r * light), grey.g * (a.g + l.g * light), grey.b * (a.b + l.b * light))
                                   : Vec3(grey.r, grey.g, grey.b);
            // mix gives its second colour at 1, so a visibility of 1 is the surface alone and 0.5
            // is half fog.
            const Vec3 expected = glm::mix(Vec3(f.r, f.g, f.b), own, c.visibility) * 255.0f;
            const Image image = render_->capture();
            const uint8_t* p = image.at(static_cast<int>(middle.x), static_cast<int>(middle.y));
            EXPECT_NEAR(p[0], expected.r, 2);
            EXPECT_NEAR(p[1], expected.g, 2);
            EXPECT_NEAR(p[2], expected.b, 2);
        }
    }
}

} // namespace
} // namespace rr
