// Templates naming templates: a chain is followed up to kMaxTemplateDepth and refused beyond it
// with an error at the reference that went too deep, both when loading and when checking.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <fstream>

#include "engine/scene/ContentCheck.h"
#include "engine/scene/SceneLoader.h"
#include "tests/engine/prefs/TempDir.h"
#include "tests/engine/scene/SceneFixture.h"

namespace rr {
namespace {

// The stream is a temporary, so the file is flushed and closed when the statement ends, before a
// loader opens it.
void writeText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// Scenes and templates share this form, one object with an AllKinds component. An empty `next`
// leaves the spawn field out altogether, which is how a chain ends.
std::string spawning(const std::string& name, const std::string& next) {
    const std::string field = next.empty() ? "" : R"(, "spawn": {"template": ")" + next + R"("})";
    return R"({"name": ")" + name + R"(", "objects": [{"id": 1, "components": [{"type": "AllKinds")" + field +
           "}]}]}";
}

// A content folder whose scene names t0.json, which names t1.json, ... up to t<length - 1>.
struct ChainContent {
    static std::string file(int i) { return fmt::format("t{}.json", i); }
    test::TempDir dir;
    // Length 3 writes t0, t1 and t2, where t0 names t1, t1 names t2 and t2 names nothing. The
    // scene names t0.json whatever the length, so a length below 1 would leave it pointing at a
    // missing file.
    explicit ChainContent(int length) {
        std::filesystem::create_directories(dir.file("scenes"));
        std::filesystem::create_directories(dir.file("templates"));
        writeText(dir.file("build.json"), R"({"scenes": [{"index": 0, "file": "scenes/chain.json"}]})");
        writeText(dir.file("scenes/chain.json"), spawning("chain", "t0.json"));
        for (int i = 0; i < length; ++i)
            writeText(dir.file("templates/" + file(i)), spawning(file(i), i + 1 < length ? file(i + 1) : ""));
    }
};

// Counting starts with t0.json as the first level, so t31.json is the 32nd and its reference to
// t32.json is the one refused. The numbers are written out here, while the cases use
// kMaxTemplateDepth: changing that constant means changing this text.
const std::string kTooDeep = "templates/t31.json:/objects/0/components/0/spawn: template \"t32.json\" would nest "
                             "templates deeper than 32 levels";

// `name` becomes part of the test's name, so it must be unique and hold only characters GoogleTest
// accepts there.
struct ChainCase {
    const char* name;
    int length;
    bool loads;
};
// The first two lengths sit on either side of the limit. The 4000 files expect exactly the errors
// of the chain that is one too long, so nothing past the limit may add to them.
const ChainCase kChains[] = {
    {"AtTheLimit", kMaxTemplateDepth, true},
    {"OneTooMany", kMaxTemplateDepth + 1, false},
    {"FourThousand", 4000, false},
};

class TemplateChains : public testing::TestWithParam<ChainCase> {};

TEST_P(TemplateChains, LoadingStopsAtTheLimit) {
    const ChainCase& c = GetParam();
    ChainContent content(c.length);
    test::SceneFixture f(content.dir.path());
    EXPECT_EQ(f.scenes.loadSceneNow(0), c.loads);
    const auto& log = f.w.log.captured();
    // What follows concerns the errors of a refused chain.
    if (c.loads) return;
    ASSERT_FALSE(log.empty());
    // Errors are logged from the outside in: the scene's own reference first, the reference that
    // went too deep last.
    EXPECT_EQ(log.front(),
              "Scene load failed: scenes/chain.json:/objects/0/components/0/spawn: template \"t0.json\" has errors");
    EXPECT_EQ(log.back(), "Scene load failed: " + kTooDeep);
}

TEST_P(TemplateChains, CheckingStopsAtTheLimit) {
    const ChainCase& c = GetParam();
    ChainContent content(c.length);
    Registry registry;
    test::registerTestTypes(registry);
    const auto errors = checkContent(registry, content.dir.path());
    if (c.loads) {
        EXPECT_TRUE(errors.empty());
        return;
    }
    // One "has errors" per template of the chain up to the limit, then the refusal.
    ASSERT_EQ(errors.size(), static_cast<size_t>(kMaxTemplateDepth + 1));
    EXPECT_EQ(errors[1].toString(),
              "templates/t0.json:/objects/0/components/0/spawn: template \"t1.json\" has errors");
    EXPECT_EQ(errors.back().toString(), kTooDeep);
}

INSTANTIATE_TEST_SUITE_P(Chains, TemplateChains, testing::ValuesIn(kChains),
                         [](const testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace rr
