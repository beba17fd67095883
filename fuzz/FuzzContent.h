#pragma once
// What the scene fuzz targets share: a content folder of their own and the game's registry.
#include <cstddef>
#include <cstdint>
#include <string>

namespace rr {

class Registry;

namespace fuzz {

// A content folder for one fuzzing process under the temporary folder, removed at exit. Its
// templates/ holds links to the shipped templates, so a fuzzed file can name real ones.
class FuzzContent {
public:
    FuzzContent();
    ~FuzzContent();
    FuzzContent(const FuzzContent&) = delete;
    FuzzContent& operator=(const FuzzContent&) = delete;

    const std::string& root() const { return root_; }
    // Writes <root>/<file>; scenes/ and templates/ exist. The shipped templates are never
    // written through their links.
    void write(const std::string& file, const uint8_t* data, size_t size) const;
    void write(const std::string& file, const std::string& text) const;

private:
    std::string root_;
};

// Every component type of the game, registered once for the process.
const Registry& gameRegistry();

} // namespace fuzz
} // namespace rr
