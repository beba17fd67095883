/*
 * Words argument kinds for messages, and gives a component type's entry its lookups and guarded
 * insertion. TypeInfo's templates build the field, operation and property entries and pass them to
 * the add functions here, which throw std::logic_error on a name clash before anything is
 * appended. Lookups scan in declaration order and return pointers into the entry's vectors, so a
 * later add to the same vector can leave them dangling.
 */
#include "engine/scene/TypeInfo.h"

#include <stdexcept>

namespace rr {

std::string_view describe(ArgKind kind) {
    switch (kind) {
    case ArgKind::None: return "no argument";
    case ArgKind::Int: return "an int";
    case ArgKind::Float: return "a float";
    case ArgKind::Bool: return "a bool";
    case ArgKind::String: return "a string";
    case ArgKind::Object: return "an object";
    case ArgKind::Vector: return "a vector";
    }
    return "an unknown argument";
}

std::string describe(std::span<const ArgKind> kinds) {
    if (kinds.empty()) return "no argument";
    std::string out;
    // The first kind gets no separator, the last " and ", those between a comma: three kinds give
    // "an int, a float and a string".
    for (size_t i = 0; i < kinds.size(); ++i)
        out += std::string(i == 0 ? "" : i + 1 == kinds.size() ? " and " : ", ") + std::string(describe(kinds[i]));
    return out;
}

const FieldEntry* TypeEntry::field(std::string_view fieldName) const {
    for (const auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const PropertyEntry* TypeEntry::property(std::string_view propertyName) const {
    for (const auto& p : properties)
        if (p.name == propertyName) return &p;
    return nullptr;
}

const MethodEntry* TypeEntry::method(std::string_view methodName) const {
    for (const auto& m : methods)
        if (m.name == methodName) return &m;
    return nullptr;
}

namespace detail {

// "type" and "enabled" are the keys every component entry of a file has.
void addField(TypeEntry& entry, FieldEntry field) {
    if (field.name == "type" || field.name == "enabled" || entry.field(field.name))
        throw std::logic_error("component type " + entry.name + " cannot declare a field named \"" + field.name + "\"");
    entry.fields.push_back(std::move(field));
}

void addMethod(TypeEntry& entry, MethodEntry method) {
    // Only the name is compared, so two overloads with different parameters still clash.
    if (entry.method(method.name))
        throw std::logic_error("component type " + entry.name + " declares operation \"" + method.name + "\" twice");
    entry.methods.push_back(std::move(method));
}

void addProperty(TypeEntry& entry, PropertyEntry property) {
    // A property may not take a field's name either, though an operation may share it.
    if (entry.field(property.name) || entry.property(property.name))
        throw std::logic_error("component type " + entry.name + " declares \"" + property.name + "\" twice");
    entry.properties.push_back(std::move(property));
}

} // namespace detail
} // namespace rr
