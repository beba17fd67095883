#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/replay/Replay.h"

namespace rr {

// The replay file: "RRRP", a format version, the length of what follows, the run (header,
// frames run-length coded, ghost poses delta coded), and a checksum. docs/replays.md has the
// layout.
std::vector<uint8_t> encodeReplay(const Replay& replay);
// The run in `bytes`, or nothing with `error` saying what is wrong ("is truncated: ...").
std::optional<Replay> decodeReplay(const std::vector<uint8_t>& bytes, std::string& error);

// Whole files. Errors name the file: "replay /path/x.rrr is truncated: ...".
bool saveReplay(const Replay& replay, const std::string& path, std::string& error);
std::optional<Replay> loadReplay(const std::string& path, std::string& error);

} // namespace rr
