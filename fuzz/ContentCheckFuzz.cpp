// The content check on fuzzed files. An input that looks like a build list ({"scenes": ...})
// is the folder's build.json, beside one small valid scene; any other input is both the one
// listed scene and templates/fuzz.json, so it may name itself, the shipped templates or
// nothing. Every input must end in a list of errors (or none), never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/scene/ContentCheck.h"
#include "fuzz/FuzzContent.h"

namespace {

constexpr const char* kOneScene = R"({"scenes": [{"index": 0, "file": "scenes/fuzz.json"}]})";
constexpr const char* kSmallScene = R"({"name": "s", "objects": [{"id": 1, "name": "a"}]})";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace rr;
    static const fuzz::FuzzContent content;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (text.find("\"scenes\"") != std::string_view::npos) {
        content.write("build.json", data, size);
        content.write("scenes/fuzz.json", kSmallScene);
    } else {
        content.write("build.json", kOneScene);
        content.write("scenes/fuzz.json", data, size);
        content.write("templates/fuzz.json", data, size);
    }
    checkContent(fuzz::gameRegistry(), content.root());
    return 0;
}
