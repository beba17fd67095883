#pragma once
#include <cstdint>
#include <string>

namespace rr {

// The version of a level's content: a hash of its scene file and of every template it uses,
// those templates' own templates included. Any change to what the level is built from changes
// it, so a replay of an older level is told apart. 0 when the build index has no scene.
uint64_t contentVersion(const std::string& contentRoot, int buildIndex);

} // namespace rr
