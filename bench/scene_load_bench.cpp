// Loading a generated scene file of 5,000 objects: the whole blocking load (read, check,
// unload the previous scene, build, awake), and the check alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/FakePlatform.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/scene/ContentCheck.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneManager.h"

namespace rr {
namespace {

// The string given to each field is the key the scene file uses, so the member axisDir is written
// there as "axis". Between them the fields cover a number, a vector and a reference to another
// object.
struct Spin : Behaviour {
    float speed = 0;
    Vec3 axisDir{0, 1, 0};
    Ref<GameObject> next;
    static void describe(TypeInfo<Spin>& t) {
        t.field("speed", &Spin::speed).field("axis", &Spin::axisDir).field("next", &Spin::next);
    }
};
struct Label : Behaviour {
    std::string text;
    int value = 0;
    static void describe(TypeInfo<Label>& t) { t.field("text", &Label::text).field("value", &Label::value); }
};

// A content folder holding build.json and one scene: 100 roots of 49 children each, every
// object with two components and a reference to the object made before it.
class GeneratedContent {
public:
    static constexpr int kRoots = 100, kChildren = 49;

    GeneratedContent() {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string.
        std::string pattern = (std::filesystem::temp_directory_path() / "rr-scene-bench-XXXXXX").string();
        // On failure root_ stays empty, so nothing is written and the destructor has nothing to
        // remove.
        if (!mkdtemp(pattern.data())) return;
        root_ = pattern;
        std::filesystem::create_directories(root_ + "/scenes");
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before anything reads it.
        std::ofstream(root_ + "/build.json") << R"({"scenes": [{"index": 0, "file": "scenes/big.json"}]})";
        nlohmann::json objects = nlohmann::json::array();
        int id = 0;
        // The id is captured by reference and runs on through roots and children alike, while n
        // varies just the speed, position and rotation. The second root, for example, is made with
        // n = 1 and gets id 51, name "o51" and position (1, 0, 2).
        auto object = [&id](int n) {
            ++id;
            // The outer braces hold objects, not key and value pairs, so the JSON library builds
            // an array here and components[0] is the Spin entry.
            nlohmann::json components = {
                {{"type", "Spin"}, {"speed", n * 0.5}, {"axis", {0, 1, 0}}},
                {{"type", "Label"}, {"text", "object " + std::to_string(id)}, {"value", id}},
            };
            // The reference crosses from one root to the next: object 51 points at 50, the last
            // child of the first root. Object 1 has none before it and gets no "next".
            if (id > 1) components[0]["next"] = {{"ref", id - 1}};
            return nlohmann::json{{"id", id},
                                  {"name", std::string("o").append(std::to_string(id))},
                                  {"position", {n, 0, n * 2}},
                                  {"rotation", {0, n % 360, 0}},
                                  {"components", components}};
        };
        for (int r = 0; r < kRoots; ++r) {
            nlohmann::json root = object(r);
            root["children"] = nlohmann::json::array();
            for (int c = 0; c < kChildren; ++c) root["children"].push_back(object(c));
            objects.push_back(std::move(root));
        }
        std::ofstream(root_ + "/scenes/big.json") << nlohmann::json{{"name", "Big"}, {"objects", objects}}.dump();
    }
    ~GeneratedContent() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        if (!root_.empty()) std::filesystem::remove_all(root_, ec);
    }
    // A copy would remove the same folder a second time, perhaps while the other object still
    // needs it.
    GeneratedContent(const GeneratedContent&) = delete;
    GeneratedContent& operator=(const GeneratedContent&) = delete;

    const std::string& root() const { return root_; }

private:
    std::string root_;
};

// These names must match the "type" strings written by GeneratedContent.
void registerBenchTypes(Registry& r) {
    r.add<Spin>("Spin");
    r.add<Label>("Label");
}

void LoadScene(benchmark::State& state) {
    GeneratedContent content;
    Registry registry;
    registerBenchTypes(registry);
    MemoryPrefsStore prefs;
    FakePlatform platform;
    Log log;
    log.setEcho(false);
    // Declared after everything it is given, so the world is destroyed before the registry, store,
    // platform and log.
    World world(prefs, platform, log);
    auto& scenes = world.addModule<SceneManager>(world, registry, content.root());
    for (auto _ : state)
        if (!scenes.loadSceneNow(0)) state.SkipWithError("the generated scene did not load");
    // Each iteration counts 100 * (49 + 1) = 5,000 objects, so the reported rate is in objects a
    // second.
    state.SetItemsProcessed(state.iterations() * GeneratedContent::kRoots * (GeneratedContent::kChildren + 1));
}
BENCHMARK(LoadScene)->Unit(benchmark::kMillisecond);

void CheckScene(benchmark::State& state) {
    GeneratedContent content;
    Registry registry;
    registerBenchTypes(registry);
    for (auto _ : state)
        if (!checkContent(registry, content.root()).empty()) state.SkipWithError("the generated scene has errors");
    state.SetItemsProcessed(state.iterations() * GeneratedContent::kRoots * (GeneratedContent::kChildren + 1));
}
BENCHMARK(CheckScene)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace rr
