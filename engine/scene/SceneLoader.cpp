#include "engine/scene/SceneLoader.h"

#include <memory>

#include "engine/core/World.h"
#include "engine/scene/ContentPath.h"
#include "engine/scene/DecodeContext.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Registry.h"
#include "engine/scene/StructDecoder.h"

namespace rr {

// Counts one template reference being resolved for as long as it lives.
class TemplateDepth {
public:
    explicit TemplateDepth(TemplateSource& source) : source_(source) { ++source_.depth_; }
    ~TemplateDepth() { --source_.depth_; }
    TemplateDepth(const TemplateDepth&) = delete;
    TemplateDepth& operator=(const TemplateDepth&) = delete;

private:
    TemplateSource& source_;
};

namespace {

using nlohmann::json;

// Deeper hierarchies are refused rather than risk the stack.
constexpr int kMaxDepth = 200;

// One pass over a file: reads its objects (making them when building, stand-in components
// when checking), then decodes every component's fields once all ids are known.
class FileBuilder final : public RefResolver {
public:
    FileBuilder(const Registry& registry, TemplateSource& templates, const std::string& contentRoot,
                const std::string& file, World* world, bool build, std::vector<SceneError>& errors)
        : registry_(registry), templates_(templates), world_(world), build_(build),
          ctx_(registry, file, errors, *this, world, contentRoot) {}

    void run(const json& doc, FileKind kind) {
        const char* shape =
            kind == FileKind::Scene ? R"(a scene {"name", "objects"})" : R"(a template {"name", "objects"})";
        if (!doc.is_object()) return ctx_.expected(shape, doc);
        ctx_.onlyKeys(doc, {"name", "objects"});
        if (auto it = doc.find("name"); it != doc.end() && !it->is_string()) {
            auto place = ctx_.at("name");
            ctx_.expected("a string", *it);
        }
        auto it = doc.find("objects");
        if (it == doc.end()) return ctx_.error(R"(missing "objects")");
        {
            auto place = ctx_.at("objects");
            if (!it->is_array()) return ctx_.expected("an array of objects", *it);
            if (kind == FileKind::Template && it->size() != 1)
                ctx_.error("a template holds exactly one root object, found " + std::to_string(it->size()));
            for (size_t i = 0; i < it->size(); ++i) {
                auto p = ctx_.at(i);
                readObject((*it)[i], nullptr, 0);
            }
        }
        decodeFields();
    }

    void collect(LoadResult& result) const {
        for (GameObject* r : roots_) result.roots.emplace_back(r);
        for (const auto& [id, index] : byId_) result.objectsById.emplace(id, Ref<GameObject>(objects_[index].object));
    }
    const std::vector<GameObject*>& roots() const { return roots_; }

    Resolved object(int id, DecodeContext& ctx) override {
        auto it = byId_.find(id);
        if (it == byId_.end()) {
            ctx.error("no object with id " + std::to_string(id) + " in this file");
            return {};
        }
        return {true, objects_[it->second].object, nullptr};
    }

    Resolved component(int id, std::string_view typeName, DecodeContext& ctx) override {
        Resolved r = object(id, ctx);
        if (!r.ok) return r;
        for (const ComponentSlot& c : objects_[byId_.at(id)].components)
            if (c.type->name == typeName) return {true, r.object, c.component};
        ctx.error("object " + std::to_string(id) + " has no " + std::string(typeName) + " component");
        return {};
    }

    Resolved templateRoot(std::string_view path, DecodeContext& ctx) override {
        const std::string shown(path);
        auto safe = safeRelativePath(path);
        if (!safe) {
            ctx.error("template path \"" + shown + "\" must be relative and stay inside the templates folder");
            return {};
        }
        if (templates_.depth() >= kMaxTemplateDepth) {
            ctx.error("template \"" + shown + "\" would nest templates deeper than " +
                      std::to_string(kMaxTemplateDepth) + " levels");
            return {};
        }
        GameObject* root = nullptr;
        std::vector<SceneError> inner;
        TemplateDepth nested(templates_);
        switch (templates_.resolve(*safe, root, inner)) {
        case TemplateStatus::Ok: return {true, root, nullptr};
        case TemplateStatus::Missing: ctx.error("template \"" + shown + "\" not found"); break;
        case TemplateStatus::Broken: ctx.error("template \"" + shown + "\" has errors"); break;
        case TemplateStatus::Cycle: ctx.error("template \"" + shown + "\" refers back to itself"); break;
        }
        for (SceneError& e : inner) ctx.errors().push_back(std::move(e));
        return {};
    }

private:
    struct ComponentSlot {
        const TypeEntry* type;
        const json* node;
        std::string pointer;
        Component* component;
        std::unique_ptr<Component> standIn;  // checking only
    };
    struct ObjectSlot {
        std::string pointer;
        GameObject* object = nullptr;  // building only
        std::vector<ComponentSlot> components;
    };

    void readObject(const json& node, Transform* parent, int depth) {
        if (!node.is_object()) return ctx_.expected(R"(an object {"id", "name", "components", ...})", node);
        if (depth > kMaxDepth) return ctx_.error("objects nest deeper than " + std::to_string(kMaxDepth) + " levels");
        StructDecoder d(node, ctx_, "an object",
                        {"id", "name", "tag", "layer", "active", "position", "rotation", "scale", "components",
                         "children"});
        const size_t index = objects_.size();
        objects_.push_back({ctx_.pointer(), nullptr, {}});
        readId(d, index);

        std::string name = "GameObject", tag = "Untagged";
        int layer = 0;
        bool active = true;
        Vec3 position{0, 0, 0}, rotation{0, 0, 0}, scale{1, 1, 1};
        d.optional("name", name, "tag", tag, "layer", layer, "active", active, "position", position, "rotation",
                   rotation, "scale", scale);

        Transform* self = nullptr;
        if (build_) {
            GameObject& o = world_->createObject(name, parent);
            o.setTag(tag);
            o.setLayer(layer);
            o.transform().setLocalPosition(position);
            o.transform().setLocalEulerAngles(rotation);
            o.transform().setLocalScale(scale);
            if (!active) o.setActive(false);
            objects_[index].object = &o;
            if (!parent) roots_.push_back(&o);
            self = &o.transform();
        }
        if (auto it = node.find("components"); it != node.end()) {
            auto place = ctx_.at("components");
            if (!it->is_array()) {
                ctx_.expected("an array of components", *it);
            } else {
                for (size_t i = 0; i < it->size(); ++i) {
                    auto p = ctx_.at(i);
                    readComponent((*it)[i], index);
                }
            }
        }
        if (auto it = node.find("children"); it != node.end()) {
            auto place = ctx_.at("children");
            if (!it->is_array()) return ctx_.expected("an array of objects", *it);
            for (size_t i = 0; i < it->size(); ++i) {
                auto p = ctx_.at(i);
                readObject((*it)[i], self, depth + 1);
            }
        }
    }

    void readId(StructDecoder& d, size_t index) {
        if (!d.find("id")) return ctx_.error(R"(an object needs an "id")");
        int id = 0;
        if (!d.optional("id", id)) return;
        auto place = ctx_.at("id");
        auto [at, fresh] = byId_.emplace(id, index);
        if (!fresh)
            ctx_.error("duplicate id " + std::to_string(id) + " (also at " + objects_[at->second].pointer + ")");
    }

    void readComponent(const json& node, size_t index) {
        if (!node.is_object()) return ctx_.expected(R"(a component {"type", ...})", node);
        auto typeIt = node.find("type");
        if (typeIt == node.end()) return ctx_.error(R"(a component needs a "type")");
        const TypeEntry* type = nullptr;
        {
            auto place = ctx_.at("type");
            if (!typeIt->is_string()) return ctx_.expected("a component type name", *typeIt);
            type = registry_.find(typeIt->get_ref<const std::string&>());
            if (!type) return ctx_.error("unknown component type \"" + typeIt->get<std::string>() + "\"");
        }
        bool enabled = true;
        if (auto it = node.find("enabled"); it != node.end()) {
            auto place = ctx_.at("enabled");
            FieldCodec<bool>::decode(*it, enabled, ctx_);
        }
        std::unique_ptr<Component> made = type->factory();
        ComponentSlot slot{type, &node, ctx_.pointer(), made.get(), nullptr};
        if (build_) {
            slot.component = objects_[index].object->addComponent(std::move(made), type->hookMask, type->name);
            slot.component->setEnabled(enabled);
        } else {
            slot.standIn = std::move(made);
        }
        objects_[index].components.push_back(std::move(slot));
    }

    void decodeFields() {
        for (ObjectSlot& o : objects_)
            for (ComponentSlot& c : o.components) {
                ctx_.setPointer(c.pointer);
                for (const auto& [key, value] : c.node->items()) {
                    if (key == "type" || key == "enabled") continue;
                    auto place = ctx_.at(key);
                    if (const FieldEntry* f = c.type->field(key)) f->decode(*c.component, value, ctx_);
                    else ctx_.error(c.type->name + " has no field \"" + key + "\"");
                }
            }
        ctx_.setPointer({});
    }

    const Registry& registry_;
    TemplateSource& templates_;
    World* world_;
    bool build_;
    DecodeContext ctx_;
    std::vector<ObjectSlot> objects_;  // depth first, in file order
    std::unordered_map<int, size_t> byId_;
    std::vector<GameObject*> roots_;
};

} // namespace

SceneFile readSceneFile(const std::string& contentRoot, const std::string& file) {
    SceneFile out{file, false, std::nullopt, {}};
    auto text = readTextFile(contentRoot + "/" + file);
    if (!text) {
        out.errors.push_back({file, "", "cannot read the file"});
        return out;
    }
    out.readable = true;
    out.json = parseSceneJson(file, *text, out.errors);
    return out;
}

std::vector<SceneError> SceneLoader::check(const std::string& file, const nlohmann::json& doc, FileKind kind,
                                           World* world) const {
    std::vector<SceneError> errors;
    FileBuilder(registry_, templates_, contentRoot_, file, world, false, errors).run(doc, kind);
    return errors;
}

LoadResult SceneLoader::build(World& world, const std::string& file, const nlohmann::json& doc, FileKind kind) const {
    LoadResult result;
    world.beginBatch();
    FileBuilder builder(registry_, templates_, contentRoot_, file, &world, true, result.errors);
    builder.run(doc, kind);
    if (result.errors.empty()) {
        builder.collect(result);
    } else {
        for (GameObject* root : builder.roots()) {
            root->setActive(false);
            world.destroy(*root);
        }
    }
    world.endBatch();
    result.ok = result.errors.empty();
    return result;
}

LoadResult SceneLoader::load(World& world, const std::string& file, const nlohmann::json& doc, FileKind kind) const {
    LoadResult result;
    result.errors = check(file, doc, kind, &world);
    if (!result.errors.empty()) return result;
    return build(world, file, doc, kind);
}

} // namespace rr
