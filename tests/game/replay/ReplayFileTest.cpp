// The replay file: a run reads back as it was written, and every damaged file is refused with
// a message that says what is wrong, never a crash.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "game/replay/ReplayFile.h"

namespace rr {
namespace {

// One sample run with something in nearly every field is encoded, then decoded whole, cut short,
// altered or through a real file. A good file must give back the same run, and a bad one must give
// no run and fill in the error text. The sample mixes steady and uneven frame times, and a few
// input changes among many idle frames, so that both the exactness and the size of the encoding
// are put to the test.
Replay sampleRun() {
    Replay r;
    r.buildIndex = 3;
    r.mode = 1;
    r.bike = 2;
    r.seed = 77;
    r.contentHash = 0x0123456789abcdefull;
    r.start = {1.5, 1.48, 1.5, 90, "5489 1 2 3"};
    r.splits = {12.5f, 30.25f};
    using K = InputEvent::Kind;
    for (int i = 0; i < 600; ++i) {
        ReplayFrame f;
        // The first 300 frames share one delta; the rest step through seven values from 0.0171 to
        // about 0.01716, so neighbouring frames differ and a single repeated delta cannot stand
        // for them.
        f.delta = i < 300 ? 1.0f / 60 : 0.0171f + static_cast<float>(i % 7) * 1e-5f;  // fixed, then a window's
        // Five changes on separate frames, spread over the early, late and calls lists, so that
        // mixing up the lists or the frames would show when they are compared.
        if (i == 0) f.early.push_back({K::Key, 22, true, {}});
        if (i == 10) f.late.push_back({K::PointerMove, 0, false, {640.5f, 300.25f}});
        if (i == 11) f.early.push_back({K::PointerButton, 0, true, {}});
        if (i == 12) f.late.push_back({K::PadAxis, 4, false, {0.75f, 0}});
        if (i == 13) f.calls.push_back({ReplayCall::Op::SelectControls, -2});
        r.frames.push_back(f);
    }
    r.clearFrame = 590;
    r.clearTime = 11.6;
    r.stateHash = 0xfeedfacecafebeefull;
    for (int i = 0; i < 60; ++i) r.ghost.push_back({{i * 1.5f, 2.25f, -i * 0.5f}, Quat(1, 0, 0, 0)});
    return r;
}

TEST(ReplayFile, ARunReadsBackAsWrittenAndIdleFramesCostAlmostNothing) {
    const Replay run = sampleRun();
    const std::vector<uint8_t> bytes = encodeReplay(run);
    std::string error;
    auto back = decodeReplay(bytes, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->buildIndex, 3);
    EXPECT_EQ(back->mode, 1);
    EXPECT_EQ(back->bike, 2);
    EXPECT_EQ(back->seed, 77u);
    EXPECT_EQ(back->contentHash, run.contentHash);
    EXPECT_EQ(back->start, run.start);
    // Frames are compared exactly, deltas included: a replay runs on these times, so even a small
    // rounding would be a different run. Only the ghost's positions below are allowed a small
    // difference.
    EXPECT_EQ(back->frames, run.frames);
    EXPECT_EQ(back->clearFrame, 590);
    EXPECT_EQ(back->clearTime, 11.6);
    EXPECT_EQ(back->stateHash, run.stateHash);
    EXPECT_EQ(back->splits, run.splits);
    ASSERT_EQ(back->ghost.size(), run.ghost.size());
    for (size_t i = 0; i < run.ghost.size(); ++i)
        EXPECT_NEAR(glm::length(back->ghost[i].position - run.ghost[i].position), 0, 1e-3) << "pose " << i;
    // 300 fixed frames with 5 changes, 300 window frames: far below 5 bytes a frame.
    EXPECT_LT(bytes.size(), 600u * 5);
}

TEST(ReplayFile, EveryTruncationAndEveryFlippedByteIsRefusedWithAReason) {
    const std::vector<uint8_t> bytes = encodeReplay(sampleRun());
    std::string error;
    // Runs from the empty file up to one byte short of the whole.
    for (size_t n = 0; n < bytes.size(); ++n) {
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        // Cleared each time, as a message left from the round before would hide a refusal that
        // gives no reason.
        error.clear();
        EXPECT_FALSE(decodeReplay(cut, error)) << "cut at " << n;
        EXPECT_FALSE(error.empty()) << "cut at " << n;
    }
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::vector<uint8_t> bad = bytes;
        // Flips a single bit, the smallest damage a byte can have, in each position in turn,
        // header and checksum included.
        bad[i] ^= 0x10;
        error.clear();
        EXPECT_FALSE(decodeReplay(bad, error)) << "byte " << i;
        EXPECT_FALSE(error.empty()) << "byte " << i;
    }
}

TEST(ReplayFile, DamageIsNamed) {
    const std::vector<uint8_t> good = encodeReplay(sampleRun());
    // Each case changes its own copy of the good file, so the damages do not add up.
    auto with = [&](auto change) {
        std::vector<uint8_t> b = good;
        change(b);
        return b;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    // Some of these files are wrong in more than one way, and the message must name the most
    // useful one. The file with 9 in byte 4 no longer matches what was written either, yet it is
    // told as a newer format and not as corrupt; so the version has to be looked at before the
    // checksum.
    const std::vector<Case> cases = {
        {"empty", {}, "is empty"},
        {"another kind of file", {'P', 'K', 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "is not a replay file"},
        {"a newer format", with([](auto& b) { b[4] = 9; }), "has format version 9; this game reads version 2"},
        {"cut in its header", with([](auto& b) { b.resize(8); }), "is truncated: it ends inside its header"},
        {"cut short", with([](auto& b) { b.resize(b.size() - 100); }), "is truncated: "},
        {"bytes after its end", with([](auto& b) { b.push_back(0); }), "is malformed: 1 bytes after its end"},
        {"a changed byte", with([](auto& b) { b[40] ^= 1; }), "is corrupt: its checksum does not match"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(decodeReplay(c.bytes, error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
}

TEST(ReplayFile, FilesNameThemselvesInTheirErrors) {
    const auto dir = std::filesystem::temp_directory_path() / ("rr_replay_file_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "run.rrr").string();
    std::string error;
    ASSERT_TRUE(saveReplay(sampleRun(), path, error)) << error;
    ASSERT_TRUE(loadReplay(path, error)) << error;
    // Cut on disk to 30 bytes, so the reason found by decoding must come back with the file's path
    // in front.
    std::filesystem::resize_file(path, 30);
    EXPECT_FALSE(loadReplay(path, error));
    EXPECT_EQ(error.rfind("replay " + path + " is truncated", 0), 0u) << error;
    EXPECT_FALSE(loadReplay((dir / "none.rrr").string(), error));
    EXPECT_NE(error.find("none.rrr cannot be read"), std::string::npos) << error;
    // A folder can exist under the name and still not be readable as a file, so it gets a reason
    // of its own.
    EXPECT_FALSE(loadReplay(dir.string(), error));
    EXPECT_EQ(error, "replay " + dir.string() + " cannot be read: it is a folder");
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace rr
