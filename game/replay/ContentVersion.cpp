#include "game/replay/ContentVersion.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "engine/scene/BuildList.h"

namespace rr {

namespace {

void hashBytes(uint64_t& h, const std::string& bytes) {
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    h = (h ^ 0xff) * 1099511628211ull;  // a separator, so two files never read as one
}

bool readWhole(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Every "template" path the document names, wherever it stands.
void collectTemplates(const nlohmann::json& j, std::vector<std::string>& out) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "template" && it->is_string()) out.push_back(it->get<std::string>());
            else collectTemplates(*it, out);
        }
    } else if (j.is_array()) {
        for (const auto& e : j) collectTemplates(e, out);
    }
}

// The file's bytes into the hash, then its templates' in the order first named; each once.
void hashFile(uint64_t& h, const std::string& contentRoot, const std::string& relative, std::set<std::string>& seen) {
    if (!seen.insert(relative).second) return;
    std::string bytes;
    hashBytes(h, relative);
    if (!readWhole(contentRoot + "/" + relative, bytes)) return;  // a missing file hashes as its name alone
    hashBytes(h, bytes);
    const nlohmann::json doc = nlohmann::json::parse(bytes, nullptr, false);
    if (doc.is_discarded()) return;
    std::vector<std::string> templates;
    collectTemplates(doc, templates);
    for (const std::string& t : templates) hashFile(h, contentRoot, "templates/" + t, seen);
}

} // namespace

uint64_t contentVersion(const std::string& contentRoot, int buildIndex) {
    std::vector<SceneError> errors;
    const BuildList list = BuildList::load(contentRoot, errors);
    const std::string* file = list.file(buildIndex);
    if (!file) return 0;
    uint64_t h = 1469598103934665603ull;
    std::set<std::string> seen;
    hashFile(h, contentRoot, *file, seen);
    return h;
}

} // namespace rr
