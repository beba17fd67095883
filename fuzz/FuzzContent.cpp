/*
 * Builds a throwaway content tree on disk and the registry that fuzz targets read it with. The
 * constructor makes the folders and links that write() depends on, and the destructor takes the
 * whole tree away. Failing to make the root folder, or writing to a path that is a link, aborts
 * the process.
 */
#include "fuzz/FuzzContent.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "app/RegisterAll.h"
#include "engine/scene/Registry.h"

namespace rr::fuzz {

namespace fs = std::filesystem;

FuzzContent::FuzzContent() {
    std::string pattern = (fs::temp_directory_path() / "rr-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) abort();
    root_ = pattern;
    fs::create_directories(root_ + "/scenes");
    fs::create_directories(root_ + "/templates");
    // Links to each shipped template and template folder, so the fuzzed files written beside
    // them never reach the shipped content.
    for (const auto& entry : fs::directory_iterator(fs::path(RR_CONTENT_DIR) / "templates"))
        fs::create_symlink(entry.path(), root_ + "/templates/" + entry.path().filename().string());
}

FuzzContent::~FuzzContent() {
    std::error_code ec;
    // Links are removed and not followed, and the error_code overload keeps a failed removal from
    // throwing out of the destructor.
    fs::remove_all(root_, ec);
}

void FuzzContent::write(const std::string& file, const uint8_t* data, size_t size) const {
    if (fs::is_symlink(root_ + "/" + file)) abort();  // a shipped file
    std::ofstream(root_ + "/" + file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void FuzzContent::write(const std::string& file, const std::string& text) const {
    write(file, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

const Registry& gameRegistry() {
    // Made on first use and never deleted, so it stays valid while other statics are being
    // destroyed.
    static const Registry& registry = *[] {
        auto* r = new Registry;
        registerAllTypes(*r);
        return r;
    }();
    return registry;
}

} // namespace rr::fuzz
