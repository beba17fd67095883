#pragma once
#include <string>

namespace rr {

// One problem in a scene, template or build file: the file (relative to the content folder),
// the JSON pointer of the value at fault ("" for the whole file) and what was wrong.
struct SceneError {
    std::string file;
    std::string pointer;
    std::string message;

    // "scenes/level1.json:/objects/3/components/0/speed: expected a number, found a string",
    // or "file: message" when the fault is the whole file.
    std::string toString() const;
    bool operator==(const SceneError&) const = default;
};

} // namespace rr
