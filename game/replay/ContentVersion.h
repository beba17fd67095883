#pragma once
#include <cstdint>
#include <string>

namespace rr {

// The version of a level's content: a hash of its scene file and of every template it uses,
// those templates' own templates included, but for the bikes its controller spawns (its
// "truckArray"): each of those has a version of its own. Any change to what the level is built
// from changes it, so a replay of an older level is told apart. 0 when the build index has no
// scene.
uint64_t contentVersion(const std::string& contentRoot, int buildIndex);

// The level's version and the version of its bike `bike`: a hash of the template the level
// spawns for that choice (a choice it does not offer spawns bike 0, as the level does), its own
// templates included. Both 0 when the build index has no scene; the bike's 0 when the level
// spawns none.
struct LevelVersions {
    uint64_t content = 0;
    uint64_t bike = 0;
};
LevelVersions levelVersions(const std::string& contentRoot, int buildIndex, int bike);

} // namespace rr
