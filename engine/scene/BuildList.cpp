#include "engine/scene/BuildList.h"

#include "engine/scene/ContentPath.h"
#include "engine/scene/DecodeContext.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/StructDecoder.h"

namespace rr {

namespace {

// build.json holds no references; one that turns up anyway is refused.
struct NoReferences final : RefResolver {
    Resolved refuse(DecodeContext& ctx) {
        ctx.error("the build list refers to no objects or templates");
        return {};
    }
    Resolved object(int, std::string_view, DecodeContext& ctx) override { return refuse(ctx); }
    Resolved component(int, std::string_view, std::string_view, DecodeContext& ctx) override { return refuse(ctx); }
    Resolved templateRoot(std::string_view, DecodeContext& ctx) override { return refuse(ctx); }
};

} // namespace

BuildList BuildList::load(const std::string& contentRoot, std::vector<SceneError>& errors) {
    BuildList list;
    SceneFile f = readSceneFile(contentRoot, kFile);
    for (SceneError& e : f.errors) errors.push_back(std::move(e));
    if (!f.json) return list;
    const Registry noTypes;
    NoReferences noRefs;
    DecodeContext ctx(noTypes, kFile, errors, noRefs, nullptr, contentRoot);
    StructDecoder doc(*f.json, ctx, "a build list", {"scenes"});
    if (!doc) return list;
    const nlohmann::json* scenes = doc.find("scenes");
    if (!scenes) {
        doc.error(R"(a build list needs "scenes": [{"index": 0, "file": "scenes/boot.json"}, ...])");
        return list;
    }
    auto inScenes = ctx.at("scenes");
    if (!scenes->is_array()) {
        ctx.expected("an array of scenes", *scenes);
        return list;
    }
    for (size_t i = 0; i < scenes->size(); ++i) {
        auto at = ctx.at(i);
        StructDecoder entry((*scenes)[i], ctx, "a scene entry", {"index", "file"});
        if (!entry) continue;
        int index = -1;
        std::string file;
        if (entry.required("index", index) && entry.check("index", index >= 0, "a build index of 0 or more") &&
            list.file(index)) {
            auto place = ctx.at("index");
            ctx.error("build index " + std::to_string(index) + " is listed twice");
        }
        std::optional<std::string> path;
        if (entry.required("file", file) && !(path = safeRelativePath(file))) {
            auto place = ctx.at("file");
            ctx.error("scene path \"" + file + "\" must be relative and stay inside the content folder");
        }
        if (entry.clean()) list.entries_.push_back({index, *path});
    }
    return list;
}

const std::string* BuildList::file(int index) const {
    for (const Entry& e : entries_)
        if (e.index == index) return &e.file;
    return nullptr;
}

} // namespace rr
