#include "engine/prefs/MoveAside.h"

#include <filesystem>
#include <system_error>

namespace rr::prefs {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCompanions[] = {"-wal", "-shm"};

bool taken(const std::string& name) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(name, ec))) return true;
    for (const char* suffix : kCompanions)
        if (fs::exists(fs::symlink_status(name + suffix, ec))) return true;
    return false;
}

} // namespace

std::optional<std::string> moveAside(const std::string& path, int64_t unixTime, std::string& error) {
    const std::string base = path + ".broken-" + std::to_string(unixTime);
    std::string target = base;
    for (int n = 2; taken(target); ++n) {
        if (n > 1000) {
            error = "no free name next to it";
            return std::nullopt;
        }
        target = base + "-" + std::to_string(n);
    }
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    // The companions belong to the broken file; left behind they would be replayed into the
    // new one. A companion that cannot be moved is removed instead.
    for (const char* suffix : kCompanions) {
        const std::string companion = path + suffix;
        if (!fs::exists(fs::symlink_status(companion, ec))) continue;
        fs::rename(companion, target + suffix, ec);
        if (ec) fs::remove(companion, ec);
    }
    return target;
}

} // namespace rr::prefs
