#include "engine/scene/DecodeContext.h"

namespace rr {

DecodeContext::DecodeContext(const Registry& registry, std::string file, std::vector<SceneError>& errors,
                             RefResolver& refs, World* world, std::string contentRoot)
    : registry_(registry), file_(std::move(file)), errors_(errors), refs_(refs), world_(world),
      contentRoot_(std::move(contentRoot)) {}

DecodeContext::Place DecodeContext::at(std::string_view key) {
    const size_t size = pointer_.size();
    pointer_ += '/';
    pointer_ += pointerStep(key);
    return Place(*this, size);
}

DecodeContext::Place DecodeContext::at(size_t index) {
    const size_t size = pointer_.size();
    pointer_ += '/';
    pointer_ += std::to_string(index);
    return Place(*this, size);
}

void DecodeContext::error(std::string message) { errors_.push_back({file_, pointer_, std::move(message)}); }

void DecodeContext::expected(std::string_view what, const nlohmann::json& found) {
    error("expected " + std::string(what) + ", found " + describeJson(found));
}

bool DecodeContext::onlyKeys(const nlohmann::json& object, std::initializer_list<std::string_view> allowed) {
    bool clean = true;
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        for (std::string_view a : allowed) known = known || key == a;
        if (known) continue;
        auto place = at(key);
        error("unknown field \"" + key + "\"");
        clean = false;
    }
    return clean;
}

std::string describeJson(const nlohmann::json& value) {
    using T = nlohmann::json::value_t;
    switch (value.type()) {
    case T::null: return "null";
    case T::boolean:
    case T::number_integer:
    case T::number_unsigned:
    case T::number_float: return value.dump();
    case T::string: return "a string";
    case T::array: return value.empty() ? "an empty array" : "an array of " + std::to_string(value.size());
    case T::object: return "an object";
    default: return "an unreadable value";
    }
}

std::string pointerStep(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

} // namespace rr
