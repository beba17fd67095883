/*
 * Checks an object's shape and keys at construction, then finds members and reports values that
 * break a caller's rule.
 */
#include "engine/scene/StructDecoder.h"

namespace rr {

// The error count is taken before the keys are checked, so an unknown key already makes clean()
// false and commit() leave its target alone.
StructDecoder::StructDecoder(const nlohmann::json& object, DecodeContext& ctx, std::string_view name,
                             std::initializer_list<std::string_view> keys)
    : object_(object), ctx_(ctx), name_(name), errorsBefore_(ctx.errorCount()), isObject_(object.is_object()) {
    if (isObject_) ctx_.onlyKeys(object, keys);
    else ctx_.expected(name_ + " object", object);
}

bool StructDecoder::check(std::string_view key, bool fits, std::string_view what) {
    if (fits) return true;
    const nlohmann::json* member = find(key);
    auto place = ctx_.at(key);
    if (member) ctx_.expected(what, *member);
    else ctx_.error("expected " + std::string(what));
    return false;
}

const nlohmann::json* StructDecoder::find(std::string_view key) const {
    if (!isObject_) return nullptr;
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
}

} // namespace rr
