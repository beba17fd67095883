#pragma once
#include <string>
#include <vector>

#include "engine/scene/SceneError.h"

namespace rr {

// content/build.json: which scene file each build index loads.
//     {"scenes": [{"index": 0, "file": "scenes/boot.json"}, {"index": 42, "file": "scenes/menu.json"}]}
// Indices are unique and not negative, and may have gaps; files are relative to the content
// folder and stay inside it.
class BuildList {
public:
    struct Entry {
        int index;
        std::string file;  // safe, in normal form
    };

    // Reads <contentRoot>/build.json. Faulty entries are left out and reported.
    static BuildList load(const std::string& contentRoot, std::vector<SceneError>& errors);

    // The scene file of a build index, or null when it has none.
    const std::string* file(int index) const;
    int count() const { return static_cast<int>(entries_.size()); }
    const std::vector<Entry>& entries() const { return entries_; }

    static constexpr const char* kFile = "build.json";

private:
    std::vector<Entry> entries_;
};

} // namespace rr
