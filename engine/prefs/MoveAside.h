#pragma once
// Internal to rr_prefs: moving an unreadable preferences file out of the way.
#include <cstdint>
#include <optional>
#include <string>

namespace rr::prefs {

// Renames `path` (and its "-wal" and "-shm" companions, when present) to the first free name
// of "<path>.broken-<unixTime>", "<path>.broken-<unixTime>-2", "-3", ... and returns that name.
// On failure returns nothing and says why in `error`.
std::optional<std::string> moveAside(const std::string& path, int64_t unixTime, std::string& error);

} // namespace rr::prefs
