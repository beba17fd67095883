// The content version a replay is checked against: the scene file and every template it
// uses, nested ones too; a replay of changed content is refused and says why.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/replay/ContentVersion.h"
#include "game/replay/ReplayPlayer.h"

namespace rr {
namespace {

// A small content folder is written to disk, and the versions computed from it are compared before
// and after single files change. The build list leads from a level index to a scene file, the
// scene to a panel template, and the panel to a button template nested in a child object. The bike
// tests add a controller with two bike templates, to keep the level's version apart from each
// bike's. ReplayPlayer::refusal then compares the versions stored in a replay with those of the
// folder as it stands, so each test records first and edits the files afterwards.
struct ContentFolder : ::testing::Test {
    std::filesystem::path root = std::filesystem::temp_directory_path() / ("rr_content_" + std::to_string(::getpid()));
    // Replaces a file that is already there. The stream is a temporary, closed at the end of the
    // statement, so the text is on disk before the next version is computed.
    void write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }
    void SetUp() override {
        write("build.json", R"({"scenes": [{"index": 1, "file": "scenes/level.json"}]})");
        write("scenes/level.json", R"({"objects": [{"id": 1, "template": "ui/panel.json"}]})");
        write("templates/ui/panel.json", R"({"objects": [{"id": 1, "children": [{"template": "ui/button.json"}]}]})");
        write("templates/ui/button.json", R"({"objects": []})");
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    uint64_t version() { return contentVersion(root.string(), 1); }
};

TEST_F(ContentFolder, AChangeToTheSceneOrAnyTemplateItUsesChangesTheVersion) {
    const uint64_t v0 = version();
    EXPECT_NE(v0, 0u);
    EXPECT_EQ(version(), v0);
    // The button is reached only through the panel, so this change is seen only if templates
    // inside templates are followed.
    write("templates/ui/button.json", R"({"objects": [{"id": 2}]})");
    const uint64_t v1 = version();
    EXPECT_NE(v1, v0);
    write("scenes/level.json", R"({"objects": [{"id": 1, "template": "ui/panel.json"}], "x": 1})");
    EXPECT_NE(version(), v1);
    // A template the level does not use changes nothing.
    const uint64_t v2 = version();
    write("templates/other.json", "{}");
    EXPECT_EQ(version(), v2);
    // The build list has no index 7, and 0 stands for no version; that is why the first check
    // wants v0 to be something else.
    EXPECT_EQ(contentVersion(root.string(), 7), 0u);
}

TEST_F(ContentFolder, AReplayOfChangedOrMissingContentIsRefusedWithItsReason) {
    Replay r;
    r.buildIndex = 1;
    r.contentHash = version();
    // An empty result means the replay may be played. The run names no bike hash, and this level
    // offers no bikes.
    EXPECT_FALSE(ReplayPlayer::refusal(r, root.string()));
    write("templates/ui/button.json", R"({"objects": [{"id": 3}]})");
    auto why = ReplayPlayer::refusal(r, root.string());
    ASSERT_TRUE(why);
    EXPECT_NE(why->find("was recorded on another version of level 1"), std::string::npos) << *why;
    // The level is looked up before anything can be compared, so an index outside the build list
    // gets a message of its own.
    r.buildIndex = 9;
    why = ReplayPlayer::refusal(r, root.string());
    ASSERT_TRUE(why);
    EXPECT_EQ(*why, "was recorded on level 9, which this game does not have");
}

// A level whose controller spawns one of two bikes, each a template of its own.
struct BikeLevel : ContentFolder {
    void SetUp() override {
        // The base set-up must come first: it writes the build list, panel and button, and its
        // plain level is then replaced by the one with bikes. Bike a shares the button with the
        // panel while bike b uses no template, so a change can be made to touch one bike, or the
        // level and bike a together.
        ContentFolder::SetUp();
        write("scenes/level.json", R"({"objects": [{"id": 1, "template": "ui/panel.json", "components": [
            {"type": "GameControllerScript", "truckArray": [{"template": "bikes/a.json"}, {"template": "bikes/b.json"}]}]}]})");
        write("templates/bikes/a.json", R"({"objects": [{"id": 1, "children": [{"template": "ui/button.json"}]}]})");
        write("templates/bikes/b.json", R"({"objects": [{"id": 1}]})");
    }
    LevelVersions versions(int bike) { return levelVersions(root.string(), 1, bike); }
    // Takes both hashes from the folder as it is now, so a test must call this before it edits a
    // file.
    Replay recorded(int bike) {
        Replay r;
        r.buildIndex = 1;
        r.bike = bike;
        r.contentHash = versions(bike).content;
        r.bikeHash = versions(bike).bike;
        return r;
    }
};

TEST_F(BikeLevel, EachBikeHasAVersionOfItsOwnApartFromTheLevels) {
    const LevelVersions a = versions(0), b = versions(1);
    EXPECT_EQ(a.content, b.content);
    EXPECT_NE(a.bike, 0u);
    EXPECT_NE(a.bike, b.bike);
    // Bike 7 gets the version of bike 0 rather than 0, so an odd stored choice still has a version
    // to check.
    EXPECT_EQ(versions(7).bike, a.bike);  // a choice the level does not offer rides bike 0
    write("templates/bikes/b.json", R"({"objects": [{"id": 1, "x": 2}]})");
    EXPECT_EQ(versions(1).content, b.content);  // the level is the same level
    EXPECT_NE(versions(1).bike, b.bike);
    EXPECT_EQ(versions(0).bike, a.bike);
    // What the bike and the level share is part of both.
    write("templates/ui/button.json", R"({"objects": [{"id": 9}]})");
    EXPECT_NE(versions(0).content, a.content);
    EXPECT_NE(versions(0).bike, a.bike);
}

TEST_F(BikeLevel, AReplayOfAnotherBikeIsRefusedWithItsOwnMessage) {
    const Replay onA = recorded(0), onB = recorded(1);
    EXPECT_FALSE(ReplayPlayer::refusal(onA, root.string()));
    EXPECT_FALSE(ReplayPlayer::refusal(onB, root.string()));
    // Only bike b changes, so the run on bike a must stay playable.
    write("templates/bikes/b.json", R"({"objects": [{"id": 1, "x": 2}]})");
    EXPECT_FALSE(ReplayPlayer::refusal(onA, root.string()));
    auto why = ReplayPlayer::refusal(onB, root.string());
    ASSERT_TRUE(why);
    // Searching backwards from position 0 can match only at the very start, so this checks how the
    // message begins.
    EXPECT_EQ(why->rfind("was recorded on another bike: bike 1 of level 1 is not the bike it rode", 0), 0u) << *why;
    EXPECT_NE(why->find("it would not ride the same, so it is not played"), std::string::npos) << *why;
    // A changed level says so first, whatever its bike.
    write("scenes/level.json", R"({"objects": []})");
    why = ReplayPlayer::refusal(onB, root.string());
    ASSERT_TRUE(why);
    EXPECT_EQ(why->rfind("was recorded on another version of level 1", 0), 0u) << *why;
}

} // namespace
} // namespace rr
