// The render components as scene files set them, the errors a file gets for bad values, and
// how copies of one object share a material until one of them changes it.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Scenery.h"
#include "engine/render/Terrain.h"
#include "engine/render/TextMesh.h"
#include "engine/render/register.h"
#include "engine/scene/ContentCheck.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneLoader.h"
#include "tests/support/TestWorld.h"

namespace rr {
namespace {

// Loads small JSON scenes through the engine's parser and loader into a test world, then reads the
// resulting components or errors back. The fixture registers the render types first, because the
// loader works from that registry, and hands the same registry to the world as its component
// copier for instantiate. Tests pass an array of objects to load and find what came of it by the
// ids written in the JSON. The copy test skips files and builds its objects in code, and the
// showcase test checks a whole directory. The template source answers Missing to every lookup, so
// the scenes given to load must stand by themselves.
struct NoTemplates : TemplateSource {
    TemplateStatus resolve(const std::string&, GameObject*&, std::vector<SceneError>&) override {
        return TemplateStatus::Missing;
    }
};

// gtest builds a new fixture for each test, so no objects carry over between tests, though several
// loads within one test go into the same world. The registry is declared before the world because
// members are destroyed in reverse order: the world is given a pointer to the registry and must
// not outlive it.
struct RenderScene : ::testing::Test {
    Registry registry;
    test::TestWorld w;
    NoTemplates templates;

    RenderScene() {
        registerRenderTypes(registry);
        w->setComponentCopier(&registry);
    }

    // Splices the text in as the value of "objects", so it must be a complete JSON array. Text
    // that doesn't parse fails the test here and gives back a default LoadResult; bad values in
    // well-formed JSON get past this point and come back in the result's own errors.
    LoadResult load(const std::string& objectsJson) {
        std::vector<SceneError> errors;
        auto doc = parseSceneJson("test.json", R"({"name": "t", "objects": )" + objectsJson + "}", errors);
        // EXPECT and not ASSERT, because gtest's ASSERT macros return void and can't be used in a
        // function that returns a value. The early return below does the stopping instead.
        EXPECT_TRUE(doc) << (errors.empty() ? "" : errors[0].toString());
        if (!doc) return {};
        return SceneLoader(registry, templates).load(*w, "test.json", *doc, FileKind::Scene);
    }
    // Looks up by the "id" number in the JSON, not by name. An unknown id and an id mapped to a
    // null object both give nullptr, so a caller can check one pointer for either.
    template <class T>
    T* component(const LoadResult& r, int id) {
        auto it = r.objectsById.find(id);
        return it == r.objectsById.end() || !it->second ? nullptr : it->second->getComponent<T>();
    }
};

TEST_F(RenderScene, SceneFilesSetTheRenderComponents) {
    const LoadResult r = load(R"([
      {"id": 1, "name": "cam", "tag": "MainCamera", "components": [
        {"type": "Camera", "fieldOfView": 40, "clearFlags": "solidColor", "backgroundColor": [0.1, 0.2, 0.3],
         "rect": [0, 0, 0.5, 1], "farClipPlane": 500}]},
      {"id": 2, "name": "settings", "components": [
        {"type": "RenderSettings", "fog": true, "fogMode": "exponential", "fogDensity": 0.02,
         "ambientLight": [0.2, 0.2, 0.25], "skybox": {"preset": "nightSky", "floats": {"_Rotation": 30}}}]},
      {"id": 3, "name": "ramp", "components": [
        {"type": "MeshRenderer", "shape": "curvedRamp", "shapeParams": {"radius": 8, "angle": 45},
         "castShadows": false,
         "material": {"pattern": "arrow", "transparent": true, "color": [1, 0, 0],
                      "colors": {"_TintColor": [1, 1, 1, 0.5]}, "textureScale": [2, 4]}}]},
      {"id": 4, "name": "sparks", "components": [
        {"type": "ParticleSystem", "rateOverTime": 0, "looping": false,
         "bursts": [{"time": 0.5, "count": 12}, {"count": 3}]}]},
      {"id": 5, "name": "sign", "components": [
        {"type": "TextMesh", "text": "GO", "anchor": "upperLeft", "characterSize": 0.5, "color": [1, 1, 0, 0.8]}]}
    ])");
    // The lookups below make sense only after a successful load, so a failure ends the test here.
    // The message shows the first error, and the empty check keeps errors[0] from being read when
    // there is none.
    ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors[0].toString());

    const Camera* cam = component<Camera>(r, 1);
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->fieldOfView, 40);
    EXPECT_EQ(cam->clearFlags, CameraClearFlags::SolidColor);
    EXPECT_EQ(cam->rect, Vec4(0, 0, 0.5f, 1));
    // The object carries the MainCamera tag and holds the one camera in this world, so the
    // world-wide lookup must give the same component that the id gives.
    EXPECT_EQ(Camera::main(*w), cam);

    const RenderSettings* rs = component<RenderSettings>(r, 2);
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(RenderSettings::active(*w), rs);
    EXPECT_TRUE(rs->fog);
    EXPECT_EQ(rs->fogMode, FogMode::Exponential);
    ASSERT_NE(rs->skybox, nullptr);
    EXPECT_EQ(rs->skybox->shader, ShaderKind::Sky);
    // The skybox mixes two sources: _Rotation is 30 because the file's "floats" say so, while
    // _StarDensity is not in the file and can only be above zero through the preset.
    EXPECT_FLOAT_EQ(rs->skybox->getFloat("_Rotation"), 30);
    EXPECT_GT(rs->skybox->getFloat("_StarDensity"), 0) << "the night preset brings its stars";

    const MeshRenderer* ramp = component<MeshRenderer>(r, 3);
    ASSERT_NE(ramp, nullptr);
    EXPECT_EQ(ramp->shape, ShapeKind::CurvedRamp);
    EXPECT_EQ(ramp->shapeParams.radius, 8);
    EXPECT_FALSE(ramp->castShadows);
    ASSERT_NE(ramp->sharedMaterial(), nullptr);
    const Material& m = *ramp->sharedMaterial();
    EXPECT_EQ(m.pattern, TexturePattern::Arrow);
    EXPECT_TRUE(m.transparent);
    // The expected value matches the two colours multiplied channel by channel: [1, 0, 0], with
    // the alpha it leaves out taken as 1, times [1, 1, 1, 0.5] gives (1, 0, 0, 0.5).
    EXPECT_EQ(drawnColor(m), (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(m.mainTextureScale(), Vec2(2, 4));

    const ParticleSystem* sparks = component<ParticleSystem>(r, 4);
    ASSERT_NE(sparks, nullptr);
    // The second burst gives no time and gets 0. The list keeps the file's order and is not sorted
    // by time, so the burst at 0.5 stays ahead of the one at 0.
    EXPECT_EQ(sparks->bursts, (std::vector<ParticleBurst>{{0.5f, 12}, {0, 3}}));

    const TextMesh* sign = component<TextMesh>(r, 5);
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->anchor, TextAnchor::UpperLeft);
    EXPECT_EQ(sign->text, "GO");
}

TEST_F(RenderScene, SurfaceMaterialsTerrainAndSceneryComeFromTheFile) {
    const std::pair<const char*, TexturePattern> surfaces[] = {
        {"asphalt", TexturePattern::Asphalt}, {"dirt", TexturePattern::Dirt},   {"grass", TexturePattern::Grass},
        {"wood", TexturePattern::Wood},       {"metal", TexturePattern::Metal}, {"concrete", TexturePattern::Concrete},
        {"water", TexturePattern::Water}};
    // Every pass adds another object with id 1 to the same world. The lookup still finds the right
    // one because it goes through that pass's own LoadResult and not through the world.
    for (const auto& [name, pattern] : surfaces) {
        SCOPED_TRACE(name);
        const LoadResult r = load(std::string(R"([{"id": 1, "components": [{"type": "MeshRenderer", "material": {"pattern": ")") +
                                  name + R"("}}]}])");
        ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors[0].toString());
        EXPECT_EQ(component<MeshRenderer>(r, 1)->sharedMaterial()->pattern, pattern);
    }

    // The scenery points at the terrain by object id and component type. The check on s->terrain
    // further down needs that reference to end up at the very component that object 1 holds, not
    // at an equal one.
    const LoadResult r = load(R"([
      {"id": 1, "name": "ground", "components": [
        {"type": "Terrain", "size": 800, "resolution": 32, "hillHeight": 12, "flatAreas": [[0, 50, 40, 200]],
         "flatBlend": 30, "seed": 4, "material": {"pattern": "grass", "textureScale": [2, 2]}}]},
      {"id": 2, "name": "woods", "components": [
        {"type": "Scenery", "seed": 9, "areas": [[-40, 0, 20, 100]], "trees": 50, "rocks": 5, "buildings": 2,
         "fences": 3, "minScale": 0.5, "maxScale": 2, "terrain": {"ref": 1, "component": "Terrain"},
         "castShadows": false, "colliders": true}]},
      {"id": 3, "name": "sky", "components": [
        {"type": "RenderSettings", "skybox": {"preset": "nightSky"}, "fogFromSky": true, "lightFromSky": true}]}
    ])");
    ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors[0].toString());
    const Terrain* t = component<Terrain>(r, 1);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->resolution, 32);
    EXPECT_EQ(t->flatAreas, (std::vector<Vec4>{{0, 50, 40, 200}}));
    EXPECT_EQ(t->material->pattern, TexturePattern::Grass);
    const Scenery* s = component<Scenery>(r, 2);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->terrain.get(), t);
    EXPECT_EQ(s->trees, 50);
    EXPECT_EQ(s->fences, 3);
    EXPECT_TRUE(s->colliders);
    EXPECT_FALSE(s->castShadows);
    const RenderSettings* rs = component<RenderSettings>(r, 3);
    EXPECT_TRUE(rs->fogFromSky);
    EXPECT_TRUE(rs->lightFromSky);
    // Compared with the day preset instead of a fixed number, so either preset can be retuned as
    // long as night stays dimmer.
    EXPECT_LT(rs->skybox->getFloat("_LightIntensity"), Material::daySky().getFloat("_LightIntensity"))
        << "the night preset carries dimmer light than the day's";
}

TEST_F(RenderScene, TheShowcaseScenesAreSound) {
    // Each error becomes a failure of its own, so one run lists every problem in the content
    // instead of stopping at the first. An empty list passes.
    const std::vector<SceneError> errors = checkContent(registry, RR_SHOWCASE_DIR);
    for (const SceneError& e : errors) ADD_FAILURE() << e.toString();
}

TEST_F(RenderScene, BadValuesAreErrorsNamingTheirPlace) {
    // One bad component and the error it must give. The pointer is matched by its end, which
    // leaves out the path from the document's root to the component, and the message is matched as
    // a substring, so a row can give just the part that matters.
    struct Case {
        const char* component;
        const char* pointerEnd;
        const char* message;
    };
    // Each row holds a single mistake. "Asphalt" with a capital shows that pattern names are
    // case-sensitive, and its row spells out the whole list of names the message must offer. Where
    // the fault lies inside an array, the pointer goes down to the index: the 2 in _TintColor is
    // at /0, and the flat area with three numbers where four are needed is /flatAreas/0.
    const Case cases[] = {
        {R"({"type": "MeshRenderer", "material": {"pattern": "plaid"}})", "/material/pattern", "expected a texture pattern"},
        {R"({"type": "MeshRenderer", "material": {"pattern": "Asphalt"}})", "/material/pattern",
         "expected a texture pattern (none, checker, stripes, arrow, noise, asphalt, dirt, grass, wood, metal, concrete or water)"},
        {R"({"type": "Terrain", "material": {"pattern": "marble"}})", "/material/pattern", "expected a texture pattern"},
        {R"({"type": "Terrain", "flatAreas": [[0, 0, 10]]})", "/flatAreas/0", "expected"},
        {R"({"type": "Scenery", "areas": {"x": 1}})", "/areas", "expected"},
        {R"({"type": "Scenery", "trees": 2.5})", "/trees", "expected an integer"},
        {R"({"type": "MeshRenderer", "material": {"sparkle": 1}})", "/material/sparkle", "unknown field \"sparkle\""},
        {R"({"type": "MeshRenderer", "material": {"colors": {"_TintColor": [2, 0, 0]}}})", "/material/colors/_TintColor/0",
         "expected a number from 0 to 1"},
        {R"({"type": "MeshRenderer", "material": "red"})", "/material", "expected a material object"},
        {R"({"type": "MeshRenderer", "shape": "torus"})", "/shape", "expected a shape name"},
        {R"({"type": "RenderSettings", "skybox": {"preset": "dusk"}})", "/skybox/preset", "expected a preset"},
        {R"({"type": "RenderSettings", "fogMode": 2})", "/fogMode", "expected a fog mode"},
        {R"({"type": "ParticleSystem", "bursts": [{"time": 0, "count": -3}]})", "/bursts/0/count",
         "expected a number of 0 or more"},
        {R"({"type": "Camera", "clearFlags": "sky"})", "/clearFlags", "expected clear flags"},
        {R"({"type": "TextMesh", "anchor": "top"})", "/anchor", "expected a text anchor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        const LoadResult r = load(std::string(R"([{"id": 1, "components": [)") + c.component + "]}]");
        EXPECT_FALSE(r.ok);
        // Exactly one error: a bad value must not set off others. This has to be an ASSERT since
        // errors[0] is read next, and it ends the whole test, so the rows after a failing one are
        // not tried.
        ASSERT_EQ(r.errors.size(), 1u) << (r.errors.empty() ? "" : r.errors[0].toString());
        const SceneError& e = r.errors[0];
        EXPECT_EQ(e.file, "test.json");
        EXPECT_TRUE(e.pointer.ends_with(c.pointerEnd)) << e.pointer;
        EXPECT_NE(e.message.find(c.message), std::string::npos) << e.message;
    }
}

// Follows one material through three renderers: the original and two copies. sharedMaterial()
// reads without copying, while material() gives the renderer a copy of its own before handing it
// out for change.
TEST_F(RenderScene, CopiesShareTheirMaterialUntilOneChangesIt) {
    GameObject& original = w->createObject("coin");
    auto* renderer = original.addComponent<MeshRenderer>();
    auto gold = std::make_shared<Material>();
    gold->setColor({1, 0.8f, 0, 1});
    renderer->setSharedMaterial(gold);

    GameObject* a = w->instantiate(original);
    GameObject* b = w->instantiate(original);
    ASSERT_TRUE(a && b);
    MeshRenderer& ra = *a->getComponent<MeshRenderer>();
    MeshRenderer& rb = *b->getComponent<MeshRenderer>();
    // Compares pointers, not colours: instantiating must hand on the same Material object, or
    // every copy would carry its own.
    EXPECT_EQ(ra.sharedMaterial(), gold);
    EXPECT_EQ(rb.sharedMaterial(), gold);

    // The first call to material() swaps gold for a private copy inside ra. The checks below look
    // at this from each side: a second call returns the same address, sharedMaterial() now gives
    // the copy too, and gold, rb and the original are untouched.
    Material& own = ra.material();
    own.setColor({0, 0, 1, 1});
    own.setMainTextureOffset({0.5f, 0});
    EXPECT_EQ(&ra.material(), &own) << "the copy is made once";
    EXPECT_EQ(ra.sharedMaterial().get(), &own);
    EXPECT_EQ(gold->color(), (Color{1, 0.8f, 0, 1}));
    EXPECT_EQ(gold->mainTextureOffset(), Vec2(0, 0));
    EXPECT_EQ(rb.sharedMaterial(), gold);
    EXPECT_EQ(renderer->sharedMaterial(), gold);

    // Handing a renderer a shared material again makes the next change copy again.
    ra.setSharedMaterial(gold);
    // ra holds gold again at this point, so without a new copy this green would show up in gold,
    // and with it in rb and the original.
    ra.material().setColor({0, 1, 0, 1});
    EXPECT_EQ(gold->color(), (Color{1, 0.8f, 0, 1}));
}

} // namespace
} // namespace rr
