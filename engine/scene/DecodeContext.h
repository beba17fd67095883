#pragma once
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneError.h"

namespace rr {

class Component;
class DecodeContext;
class GameObject;
class Registry;
class World;

// What a reference in a file stands for. `ok` is false when it names nothing (the error has
// been reported). While a file is only checked there are no objects yet: `object` is null and
// `component` is a stand-in of the named type, so a codec can still test that it fits.
struct Resolved {
    bool ok = false;
    GameObject* object = nullptr;
    Component* component = nullptr;
};

// Finds what the ids and template paths of the file being decoded stand for. The scene
// loader implements it; each lookup reports its own errors through the context. A non-empty
// `child` ("Panel/Title") names an object inside the copy of a template that `id` names, by
// the names on the way down from the copy's root.
class RefResolver {
public:
    virtual ~RefResolver() = default;
    virtual Resolved object(int id, std::string_view child, DecodeContext& ctx) = 0;
    virtual Resolved component(int id, std::string_view child, std::string_view typeName, DecodeContext& ctx) = 0;
    virtual Resolved templateRoot(std::string_view path, DecodeContext& ctx) = 0;
};

// Handed to every FieldCodec while a file is decoded: where in the file the value sits, where
// its errors go, and how references resolve.
class DecodeContext {
public:
    DecodeContext(const Registry& registry, std::string file, std::vector<SceneError>& errors, RefResolver& refs,
                  World* world, std::string contentRoot);
    DecodeContext(const DecodeContext&) = delete;
    DecodeContext& operator=(const DecodeContext&) = delete;

    // Keeps the pointer at a member or element of the current value while it lives.
    class [[nodiscard]] Place {
    public:
        Place(const Place&) = delete;
        Place& operator=(const Place&) = delete;
        ~Place() { ctx_.pointer_.resize(size_); }

    private:
        friend class DecodeContext;
        Place(DecodeContext& ctx, size_t size) : ctx_(ctx), size_(size) {}
        DecodeContext& ctx_;
        size_t size_;
    };
    Place at(std::string_view key);
    Place at(size_t index);
    // Moves to an absolute pointer; the loader uses it between components.
    void setPointer(std::string pointer) { pointer_ = std::move(pointer); }
    const std::string& pointer() const { return pointer_; }
    const std::string& file() const { return file_; }

    // A problem with the current value.
    void error(std::string message);
    // "expected <what>, found <what the value is>".
    void expected(std::string_view what, const nlohmann::json& found);
    // Reports every member of `object` not in `allowed` as an unknown field; true when none is.
    bool onlyKeys(const nlohmann::json& object, std::initializer_list<std::string_view> allowed);
    size_t errorCount() const { return errors_.size(); }
    std::vector<SceneError>& errors() { return errors_; }

    const Registry& registry() const { return registry_; }
    RefResolver& refs() { return refs_; }
    // The world being loaded into; null when content is checked without one.
    World* world() const { return world_; }
    // The content folder, for codecs of values that name files in it.
    const std::string& contentRoot() const { return contentRoot_; }

private:
    const Registry& registry_;
    std::string file_;
    std::vector<SceneError>& errors_;
    RefResolver& refs_;
    World* world_;
    std::string contentRoot_;
    std::string pointer_;
};

// How an error names a value: "a string", "an object", "an array of 2", "null", or the value
// itself for numbers and booleans ("2.5", "true").
std::string describeJson(const nlohmann::json& value);

// A JSON pointer step, escaped ("a/b" -> "a~1b").
std::string pointerStep(std::string_view key);

} // namespace rr
