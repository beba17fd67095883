#include "game/replay/ContentVersion.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "engine/scene/BuildList.h"

namespace rr {

namespace {

constexpr uint64_t kFnvStart = 1469598103934665603ull;
// The level controller's list of the bikes it may spawn.
constexpr const char* kBikeList = "truckArray";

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

// What one document names: the templates it uses outside its bike list, and its bike list's.
struct Named {
    std::vector<std::string> templates;
    std::vector<std::string> bikes;
};

void collectTemplates(const nlohmann::json& j, Named& out, bool inBikeList) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "template" && it->is_string())
                (inBikeList ? out.bikes : out.templates).push_back(it->get<std::string>());
            else
                collectTemplates(*it, out, inBikeList || it.key() == kBikeList);
        }
    } else if (j.is_array()) {
        for (const auto& e : j) collectTemplates(e, out, inBikeList);
    }
}

// Walks a level's files from one of them: the file's bytes into the hash, then its templates'
// in the order first named, each once. The bike lists met on the way are gathered, unhashed.
class ContentWalk {
public:
    explicit ContentWalk(std::string contentRoot) : root_(std::move(contentRoot)) {}

    void hashFile(const std::string& relative) {
        if (!seen_.insert(relative).second) return;
        std::string bytes;
        hashBytes(hash, relative);
        if (!readWhole(root_ + "/" + relative, bytes)) return;  // a missing file hashes as its name alone
        hashBytes(hash, bytes);
        const nlohmann::json doc = nlohmann::json::parse(bytes, nullptr, false);
        if (doc.is_discarded()) return;
        Named named;
        collectTemplates(doc, named, false);
        if (bikes.empty()) bikes = named.bikes;
        for (const std::string& t : named.templates) hashFile("templates/" + t);
    }

    uint64_t hash = kFnvStart;
    std::vector<std::string> bikes;  // the first bike list met

private:
    std::string root_;
    std::set<std::string> seen_;
};

} // namespace

LevelVersions levelVersions(const std::string& contentRoot, int buildIndex, int bike) {
    std::vector<SceneError> errors;
    const BuildList list = BuildList::load(contentRoot, errors);
    const std::string* file = list.file(buildIndex);
    if (!file) return {};
    ContentWalk level(contentRoot);
    level.hashFile(*file);
    LevelVersions v{level.hash, 0};
    if (level.bikes.empty()) return v;
    const size_t chosen = bike >= 0 && bike < static_cast<int>(level.bikes.size()) ? static_cast<size_t>(bike) : 0;
    ContentWalk one(contentRoot);
    one.hashFile("templates/" + level.bikes[chosen]);
    v.bike = one.hash;
    return v;
}

uint64_t contentVersion(const std::string& contentRoot, int buildIndex) {
    return levelVersions(contentRoot, buildIndex, 0).content;
}

} // namespace rr
