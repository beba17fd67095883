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
    // A copy would lower the count a second time for a single raise.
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
// when checking), then decodes every component's fields once all ids are known. A template
// copied in place is read the same way, in a scope of its own: its ids are its own and its
// references point inside it.
class FileBuilder final : public RefResolver {
public:
    FileBuilder(const Registry& registry, TemplateSource& templates, const std::string& contentRoot,
                const std::string& file, World* world, bool build, std::vector<SceneError>& errors)
        : registry_(registry), templates_(templates), contentRoot_(contentRoot), world_(world), build_(build),
          errors_(errors) {
        // The first scope added is the file's own. collect and scopeOf rely on it staying at the
        // front.
        scope_ = addScope(file);
        ctx_ = &scope_->ctx;
    }

    // Only a wrong overall shape ends the run early. Other errors are noted and reading goes on,
    // so one run can report many of them.
    void run(const json& doc, FileKind kind) {
        const char* shape =
            kind == FileKind::Scene ? R"(a scene {"name", "objects"})" : R"(a template {"name", "objects"})";
        if (!doc.is_object()) return ctx_->expected(shape, doc);
        ctx_->onlyKeys(doc, {"name", "objects"});
        if (auto it = doc.find("name"); it != doc.end() && !it->is_string()) {
            auto place = ctx_->at("name");
            ctx_->expected("a string", *it);
        }
        auto it = doc.find("objects");
        if (it == doc.end()) return ctx_->error(R"(missing "objects")");
        {
            auto place = ctx_->at("objects");
            if (!it->is_array()) return ctx_->expected("an array of objects", *it);
            // A wrong count is reported but the objects are still read, so their own errors show
            // up in the same run.
            if (kind == FileKind::Template && it->size() != 1)
                ctx_->error("a template holds exactly one root object, found " + std::to_string(it->size()));
            for (size_t i = 0; i < it->size(); ++i) {
                auto p = ctx_->at(i);
                readObject((*it)[i], nullptr, kNoSlot, 0);
            }
        }
        // This has to come after the loop: a field of the first object may name the id of the last
        // one.
        decodeFields();
    }

    // Hands out the ids of the file itself only. Ids inside a copied template stay private to its
    // scope, so a scene can copy one template twice without a clash; each copy is listed under the
    // id the scene gives it. Meant for a clean build, as the slots hold no objects while checking.
    void collect(LoadResult& result) const {
        for (GameObject* r : roots_) result.roots.emplace_back(r);
        for (const auto& [id, index] : scopes_.front()->byId)
            result.objectsById.emplace(id, Ref<GameObject>(objects_[index].object));
    }
    const std::vector<GameObject*>& roots() const { return roots_; }

    // The leading true is what tells success: while checking, the object pointer is null even for
    // a reference that resolves.
    Resolved object(int id, std::string_view child, DecodeContext& ctx) override {
        auto index = slotOf(id, child, ctx);
        if (!index) return {};
        return {true, objects_[*index].object, nullptr};
    }

    Resolved component(int id, std::string_view child, std::string_view typeName, DecodeContext& ctx) override {
        auto index = slotOf(id, child, ctx);
        if (!index) return {};
        if (const ComponentSlot* c = firstOfType(*index, typeName)) return {true, objects_[*index].object, c->component};
        const std::string what = child.empty() ? "object " + std::to_string(id)
                                               : "\"" + std::string(child) + "\" in object " + std::to_string(id);
        ctx.error(what + " has no " + std::string(typeName) + " component");
        return {};
    }

    Resolved templateRoot(std::string_view path, DecodeContext& ctx) override {
        GameObject* root = nullptr;
        if (!resolveTemplate(path, root, ctx)) return {};
        return {true, root, nullptr};
    }

private:
    // The largest size_t, which no slot index reaches, so the search for children never takes a
    // root for somebody's child.
    static constexpr size_t kNoSlot = static_cast<size_t>(-1);

    // One component entry of a file rather than one component: an entry on a copy that changes a
    // component of the template gets a slot too, sharing the `component` pointer. `node` points
    // into the parsed document, which must stay alive and in place until decodeFields is done.
    struct ComponentSlot {
        const TypeEntry* type;
        const json* node;
        std::string pointer;
        Component* component;
        // Owned through a pointer, so `component` stays valid when the slot moves as its vector
        // grows.
        std::unique_ptr<Component> standIn;  // checking only
        DecodeContext* ctx;                  // the file whose ids its values name
        bool onCopy;                         // written on a template's copy: may name a "child"
    };
    struct ObjectSlot {
        std::string pointer;
        GameObject* object = nullptr;  // building only
        std::vector<ComponentSlot> components;
        std::string name;
        size_t parent = kNoSlot;
        bool broken = false;  // a copy of a template that has errors
    };
    // A file's ids: the file itself, or a template copied into it.
    struct Scope {
        Scope(const Registry& registry, const std::string& file, std::vector<SceneError>& errors, RefResolver& refs,
              World* world, const std::string& contentRoot)
            : ctx(registry, file, errors, refs, world, contentRoot) {}
        DecodeContext ctx;
        std::unordered_map<int, size_t> byId;
    };

    // Scopes live on the heap because component slots keep pointers to their contexts, which must
    // not move when scopes_ grows.
    Scope* addScope(const std::string& file) {
        scopes_.push_back(std::make_unique<Scope>(registry_, file, errors_, *this, world_, contentRoot_));
        return scopes_.back().get();
    }
    // Matches by the address of the context. One that belongs to no scope in the list counts as
    // the file's own.
    const Scope& scopeOf(const DecodeContext& ctx) const {
        for (const auto& s : scopes_)
            if (&s->ctx == &ctx) return *s;
        return *scopes_.front();
    }

    // The template at `path` in normal form, once it resolved; nothing, with the error
    // reported, when it cannot be used. `root` is its inert root object (null when content is
    // only checked).
    std::optional<std::string> resolveTemplate(std::string_view path, GameObject*& root, DecodeContext& ctx) {
        const std::string shown(path);
        auto safe = safeRelativePath(path);
        if (!safe) {
            ctx.error("template path \"" + shown + "\" must be relative and stay inside the templates folder");
            return std::nullopt;
        }
        // The count lives in the source, so it spans the loaders that run inside one another. With
        // 31 references open one more is let in and makes 32; the next is refused before it is
        // counted.
        if (templates_.depth() >= kMaxTemplateDepth) {
            ctx.error("template \"" + shown + "\" would nest templates deeper than " +
                      std::to_string(kMaxTemplateDepth) + " levels");
            return std::nullopt;
        }
        // Kept apart so that the error at this reference comes first and the template's own errors
        // follow it.
        std::vector<SceneError> inner;
        TemplateDepth nested(templates_);
        // The normal form is passed on, while the messages show the path as the file wrote it.
        switch (templates_.resolve(*safe, root, inner)) {
        case TemplateStatus::Ok: return safe;
        case TemplateStatus::Missing: ctx.error("template \"" + shown + "\" not found"); break;
        case TemplateStatus::Broken: ctx.error("template \"" + shown + "\" has errors"); break;
        case TemplateStatus::Cycle: ctx.error("template \"" + shown + "\" refers back to itself"); break;
        }
        for (SceneError& e : inner) ctx.errors().push_back(std::move(e));
        return std::nullopt;
    }

    // The object `id` names in the context's file, or the one at `child` inside it.
    std::optional<size_t> slotOf(int id, std::string_view child, DecodeContext& ctx) const {
        const Scope& scope = scopeOf(ctx);
        auto it = scope.byId.find(id);
        if (it == scope.byId.end()) {
            ctx.error("no object with id " + std::to_string(id) + " in this file");
            return std::nullopt;
        }
        if (objects_[it->second].broken) return std::nullopt;  // its template's error is reported
        if (child.empty()) return it->second;
        // Makes an error from the search point at the "child" key of the reference.
        auto place = ctx.at("child");
        return childSlot(it->second, child, ctx);
    }

    void readObject(const json& node, Transform* parent, size_t parentSlot, int depth) {
        if (!node.is_object()) return ctx_->expected(R"(an object {"id", "name", "components", ...})", node);
        if (depth > kMaxDepth) return ctx_->error("objects nest deeper than " + std::to_string(kMaxDepth) + " levels");
        if (node.contains("template")) return readCopy(node, parent, parentSlot, depth);
        StructDecoder d(node, *ctx_, "an object",
                        {"id", "name", "tag", "layer", "active", "position", "rotation", "scale", "components",
                         "children"});
        // The slot is addressed by index from here on: reading the children grows objects_, which
        // can leave a reference into it dangling. Pushing it before the children also puts a
        // parent ahead of everything below it, as childSlot expects.
        const size_t index = objects_.size();
        objects_.push_back({ctx_->pointer(), nullptr, {}, "GameObject", parentSlot, false});
        readId(d, index);

        ObjectKeys keys;
        readKeys(d, keys);
        // Kept in the slot as well, since checking makes no GameObject whose name childSlot could
        // compare.
        objects_[index].name = keys.name;

        Transform* self = nullptr;
        if (build_) {
            GameObject& o = world_->createObject(keys.name, parent);
            keys.applyTo(o);
            objects_[index].object = &o;
            // Roots of copied templates pass here too, with the parent of the copy, so a copy at
            // the top of the file is listed as a root.
            if (!parent) roots_.push_back(&o);
            self = &o.transform();
        }
        readComponents(node, index, false);
        if (auto it = node.find("children"); it != node.end()) {
            auto place = ctx_->at("children");
            if (!it->is_array()) return ctx_->expected("an array of objects", *it);
            for (size_t i = 0; i < it->size(); ++i) {
                auto p = ctx_->at(i);
                readObject((*it)[i], self, index, depth + 1);
            }
        }
    }

    // {"id", "template": path, ...}: the template's root with its children, built from the
    // template's file in a scope of its own. The object's own keys replace the root's, and its
    // components set fields of the root's (or, with "child", of an inner object's) component of
    // their type, or add one where there is none.
    void readCopy(const json& node, Transform* parent, size_t parentSlot, int depth) {
        StructDecoder d(node, *ctx_, "an object",
                        {"id", "template", "name", "tag", "layer", "active", "position", "rotation", "scale",
                         "components"});
        // Remembered because scope_ moves to the template's ids below, while the copy's own keys
        // belong to this file.
        Scope* outer = scope_;
        const json* doc = nullptr;
        {
            auto place = ctx_->at("template");
            const json& value = node["template"];
            GameObject* inert = nullptr;
            std::optional<std::string> path;
            if (!value.is_string()) ctx_->expected("a template path", value);
            else path = resolveTemplate(value.get_ref<const std::string&>(), inert, *ctx_);
            if (path) {
                doc = templates_.document(*path);
                if (!doc) ctx_->error("template \"" + *path + "\" cannot be copied in place here");
                else scope_ = addScope("templates/" + *path);  // the template's own ids
            }
        }
        const size_t root = objects_.size();
        if (!doc) {
            // A placeholder marked broken still takes the id. References to it then fail quietly
            // in slotOf instead of adding a misleading "no object with id" error.
            objects_.push_back({ctx_->pointer(), nullptr, {}, "GameObject", parentSlot, true});
            return readId(d, root);
        }
        // A resolved template is a clean file with one root object.
        ctx_ = &scope_->ctx;
        {
            auto objects = ctx_->at("objects");
            auto first = ctx_->at(0);
            readObject(doc->at("objects").at(0), parent, parentSlot, depth + 1);
        }
        // scope_ and ctx_ must change together: readId stores into the one and reports through the
        // other.
        scope_ = outer;
        ctx_ = &outer->ctx;
        objects_[root].pointer = ctx_->pointer();  // where this file names it
        // The root now has an id in both scopes. If the template calls it 1 and the scene calls
        // the copy 7, then 1 in the template's fields and 7 in the scene's lead to the same slot.
        readId(d, root);

        ObjectSlot& slot = objects_[root];
        // Starting from the root's present values means that only the keys given change it: a copy
        // that gives just a "name" keeps the template's position. While checking there is no
        // object to read from, and the defaults do.
        ObjectKeys keys = slot.object ? ObjectKeys::of(*slot.object) : ObjectKeys{};
        // While checking, this is the only source of the template's name; without it an unnamed
        // copy would be called "GameObject" and paths through it would not match.
        keys.name = slot.name;
        readKeys(d, keys);
        slot.name = keys.name;
        if (slot.object) keys.applyTo(*slot.object);
        readComponents(node, root, true);
    }

    // What an object's own keys set; a copy starts from its template's root.
    struct ObjectKeys {
        std::string name = "GameObject", tag = "Untagged";
        int layer = 0;
        bool active = true;
        Vec3 position{0, 0, 0}, scale{1, 1, 1};
        std::optional<Vec3> rotation;  // kept as it is when not given

        // The values follow the declaration order of the members. Position and scale have the same
        // type, so swapping them would still compile.
        static ObjectKeys of(const GameObject& o) {
            return {o.name(), o.tag(), o.layer(), o.activeSelf(), o.transform().localPosition(),
                    o.transform().localScale(), std::nullopt};
        }
        void applyTo(GameObject& o) const {
            o.setName(name);
            o.setTag(tag);
            o.setLayer(layer);
            o.transform().setLocalPosition(position);
            if (rotation) o.transform().setLocalEulerAngles(*rotation);
            o.transform().setLocalScale(scale);
            o.setActive(active);
        }
    };

    static void readKeys(StructDecoder& d, ObjectKeys& keys) {
        d.optional("name", keys.name, "tag", keys.tag, "layer", keys.layer, "active", keys.active, "position",
                   keys.position, "scale", keys.scale);
        // The optional is filled only when the key is there, because applyTo takes an empty one to
        // mean that the rotation is left alone.
        if (d.find("rotation")) d.optional("rotation", keys.rotation.emplace(0, 0, 0));
    }

    // Leaves `enabled` untouched when the key is missing, so the caller's starting value is the
    // default.
    void readEnabled(const json& node, bool& enabled) {
        if (auto it = node.find("enabled"); it != node.end()) {
            auto place = ctx_->at("enabled");
            FieldCodec<bool>::decode(*it, enabled, *ctx_);
        }
    }

    void readComponents(const json& node, size_t index, bool onCopy) {
        auto it = node.find("components");
        if (it == node.end()) return;
        auto place = ctx_->at("components");
        if (!it->is_array()) return ctx_->expected("an array of components", *it);
        for (size_t i = 0; i < it->size(); ++i) {
            auto p = ctx_->at(i);
            readComponent((*it)[i], index, onCopy);
        }
    }

    // The first object to claim an id keeps it, since emplace does not overwrite. A second one is
    // reported with the place of the first. The id goes into the scope being read, so equal ids in
    // a scene and in a template it copies do not collide.
    void readId(StructDecoder& d, size_t index) {
        if (!d.find("id")) return ctx_->error(R"(an object needs an "id")");
        int id = 0;
        if (!d.optional("id", id)) return;
        auto place = ctx_->at("id");
        auto [at, fresh] = scope_->byId.emplace(id, index);
        if (!fresh)
            ctx_->error("duplicate id " + std::to_string(id) + " (also at " + objects_[at->second].pointer + ")");
    }

    // The object at `path` ("Panel/Title": names on the way down) below the object in `slot`.
    std::optional<size_t> childSlot(size_t slot, std::string_view path, DecodeContext& ctx) const {
        size_t at = slot;
        // For "Panel/Title" the first slash is at 5, giving "Panel" and begin 6; no slash follows,
        // so end becomes 11, the step is "Title", and begin 12 ends the loop. An empty path or a
        // trailing slash still makes a step with an empty name.
        for (size_t begin = 0; begin <= path.size();) {
            const size_t end = std::min(path.find('/', begin), path.size());
            const std::string_view step = path.substr(begin, end - begin);
            std::optional<size_t> found;
            int count = 0;
            // Children come after their parent in objects_, so the scan can start just past it.
            // The first match is kept but every match is counted, as two children of the same name
            // make the path ambiguous.
            for (size_t i = at + 1; i < objects_.size(); ++i)
                if (objects_[i].parent == at && objects_[i].name == step && count++ == 0) found = i;
            if (count != 1) {
                ctx.error(count == 0 ? "no object \"" + std::string(path) + "\" inside object \"" +
                                           objects_[slot].name + "\""
                                     : std::to_string(count) + " objects are named \"" + std::string(step) +
                                           "\" on the way to \"" + std::string(path) + "\"");
                return std::nullopt;
            }
            at = *found;
            begin = end + 1;
        }
        return at;
    }

    // The pointer goes into the object's component vector, so it is good only until a component is
    // added there.
    const ComponentSlot* firstOfType(size_t index, std::string_view typeName) const {
        for (const ComponentSlot& c : objects_[index].components)
            if (c.type->name == typeName) return &c;
        return nullptr;
    }

    // A component of an object; on a template's copy (`onCopy`) it may name an inner object with
    // "child" and sets the fields of a component of its type already there.
    void readComponent(const json& node, size_t index, bool onCopy) {
        if (!node.is_object()) return ctx_->expected(R"(a component {"type", ...})", node);
        auto typeIt = node.find("type");
        if (typeIt == node.end()) return ctx_->error(R"(a component needs a "type")");
        const TypeEntry* type = nullptr;
        {
            auto place = ctx_->at("type");
            if (!typeIt->is_string()) return ctx_->expected("a component type name", *typeIt);
            type = registry_.find(typeIt->get_ref<const std::string&>());
            if (!type) return ctx_->error("unknown component type \"" + typeIt->get<std::string>() + "\"");
        }
        // Outside a copy, "child" has no special meaning and decodeFields looks it up like any
        // other field name.
        if (auto child = node.find("child"); onCopy && child != node.end()) {
            auto place = ctx_->at("child");
            if (!child->is_string()) return ctx_->expected("a path of object names", *child);
            auto inside = childSlot(index, child->get_ref<const std::string&>(), *ctx_);
            if (!inside) return;
            index = *inside;
        }
        // This also holds for a component that an earlier entry of the same copy added: a second
        // entry of that type sets its fields instead of adding another.
        if (const ComponentSlot* there = onCopy ? firstOfType(index, type->name) : nullptr) {
            // Taken out before the push_back below, which can move the vector and leave `there`
            // dangling.
            Component* c = there->component;
            // Without the key, the state set by the template must stay; falling through with the
            // default of true would switch on a component that the template switched off.
            if (node.contains("enabled")) {
                bool enabled = true;
                readEnabled(node, enabled);
                if (build_) c->setEnabled(enabled);
            }
            // Goes behind the template's own slot on the same object, so it is decoded later and
            // wins: a field set to 5 by the template and to 8 here ends as 8. It carries this
            // file's context, so ids in its values are looked up in this file.
            objects_[index].components.push_back({type, &node, ctx_->pointer(), c, nullptr, ctx_, true});
            return;
        }
        bool enabled = true;
        readEnabled(node, enabled);
        // Made in both modes, so checking decodes into a real component of the type and meets the
        // same errors as building.
        std::unique_ptr<Component> made = type->factory();
        ComponentSlot slot{type, &node, ctx_->pointer(), made.get(), nullptr, ctx_, onCopy};
        if (build_) {
            // The object takes over the component, and the pointer it returns replaces the one
            // stored above.
            slot.component = objects_[index].object->addComponent(std::move(made), type->hookMask, type->name);
            slot.component->setEnabled(enabled);
        } else {
            slot.standIn = std::move(made);
        }
        objects_[index].components.push_back(std::move(slot));
    }

    // Decoding calls back into object, component and templateRoot, which look slots up but do not
    // add any, so the loops over the slots stay valid. Objects go in file order, and the slots of
    // each in the order they were added.
    void decodeFields() {
        for (ObjectSlot& o : objects_)
            for (ComponentSlot& c : o.components) {
                DecodeContext& ctx = *c.ctx;
                // Reading has long moved on from this component, so its place is put back for
                // errors to name it.
                ctx.setPointer(c.pointer);
                // Goes by the keys in the file rather than the type's fields: an unknown key is
                // reported, and a field not given keeps the value the component was made with.
                for (const auto& [key, value] : c.node->items()) {
                    if (key == "type" || key == "enabled" || (key == "child" && c.onCopy)) continue;
                    auto place = ctx.at(key);
                    if (const FieldEntry* f = c.type->field(key)) f->decode(*c.component, value, ctx);
                    else ctx.error(c.type->name + " has no field \"" + key + "\"");
                }
                ctx.setPointer({});
            }
    }

    const Registry& registry_;
    TemplateSource& templates_;
    const std::string& contentRoot_;
    World* world_;
    bool build_;
    std::vector<SceneError>& errors_;
    std::vector<std::unique_ptr<Scope>> scopes_;  // the file's own first
    Scope* scope_ = nullptr;                      // the one being read
    DecodeContext* ctx_ = nullptr;                // its context
    std::vector<ObjectSlot> objects_;             // depth first, in file order
    std::vector<GameObject*> roots_;
};

} // namespace

// Keeps two failures apart: `readable` stays false when there is no text to read, while text that
// does not parse leaves `readable` true and `json` empty.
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
        // The ids and roots are handed out only after a clean run; otherwise the result carries
        // nothing but errors.
        builder.collect(result);
    } else {
        for (GameObject* root : builder.roots()) {
            root->setActive(false);
            world.destroy(*root);
        }
    }
    // The batch stays open until a failed build has been cleared away, so that its objects are
    // gone before the batch ends.
    world.endBatch();
    result.ok = result.errors.empty();
    return result;
}

LoadResult SceneLoader::load(World& world, const std::string& file, const nlohmann::json& doc, FileKind kind) const {
    LoadResult result;
    // Checking comes first because build creates objects while it reads. Templates named by the
    // file are resolved during the check already.
    result.errors = check(file, doc, kind, &world);
    if (!result.errors.empty()) return result;
    return build(world, file, doc, kind);
}

} // namespace rr
