// A good preferences file that cannot be written is still read: the player keeps their
// progress for the run, the log says nothing new can be saved, and the file is left as it was.
#include "engine/prefs/SqlitePrefsStore.h"

#include "engine/core/Log.h"
#include "TempDir.h"
#include "Unprivileged.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace rr {
namespace {

namespace fs = std::filesystem;

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct ReadOnlyCase {
    const char* name;
    fs::perms folder;
    fs::perms file;
};

constexpr auto kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr auto kReadWrite = kReadOnly | fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
constexpr auto kFolderReadOnly = fs::perms::owner_read | fs::perms::owner_exec;

const ReadOnlyCase kReadOnlyCases[] = {
    {"ReadOnlyFolder", kFolderReadOnly, kReadWrite},
    {"ReadOnlyFolderAndFile", kFolderReadOnly, kReadOnly},
    {"ReadOnlyFile", fs::perms::owner_all, kReadOnly},
};

class PrefsReadOnly : public testing::TestWithParam<ReadOnlyCase> {};

TEST_P(PrefsReadOnly, KeepsTheProgressAndSaysNothingNewIsSaved) {
    const ReadOnlyCase& c = GetParam();
    test::TempDir dir;
    const std::string path = dir.file("prefs.db");
    {
        Log quiet;
        quiet.setEcho(false);
        auto store = SqlitePrefsStore::open(path, quiet);
        store->setInt("levelReached", 7);
        store->setInt("coins", 1250);
    }
    ASSERT_FALSE(fs::exists(path + "-wal"));
    const std::string before = bytesOf(path);
    fs::permissions(path, c.file);
    // The reason in brackets is SQLite's and differs with what is protected.
    const std::string head = "Preferences file " + path + " can be read but not written (";
    const std::string tail = "); its preferences are used, but nothing new can be saved";
    auto expected = [&](const std::string& line) {
        return line.size() > head.size() + tail.size() && line.starts_with(head) && line.ends_with(tail);
    };

    // As root, runs as an unprivileged user so that the permissions hold.
    EXPECT_TRUE(test::runUnprivileged(dir.path(), [&] {
        fs::permissions(dir.path(), c.folder);
        Log log;
        log.setEcho(false);
        log.startCapture();
        bool ok = true;
        {
            auto store = SqlitePrefsStore::open(path, log);
            ok = ok && store->getInt("levelReached") == 7 && store->getInt("coins") == 1250 && !store->persistent();
            // Play goes on in memory; committing writes nothing and logs nothing more.
            store->setInt("levelReached", 8);
            store->commit();
            ok = ok && store->getInt("levelReached") == 8;
        }
        ok = ok && log.captured().size() == 1 && expected(log.captured()[0]);
        for (const auto& line : log.captured()) fprintf(stderr, "logged: %s\n", line.c_str());
        fs::permissions(dir.path(), fs::perms::owner_all);
        return ok;
    }));
    EXPECT_EQ(bytesOf(path), before) << "the file was changed";
}

INSTANTIATE_TEST_SUITE_P(Files, PrefsReadOnly, testing::ValuesIn(kReadOnlyCases),
                         [](const testing::TestParamInfo<ReadOnlyCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace rr
