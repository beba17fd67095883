/*
 * Puts the parts of a scenario into the words used in its messages, and tests a number against
 * bounds. The describe functions build on each other: a field source includes its object's
 * description, and a literal goes through showValue.
 */
#include "app/scenario/Scenario.h"

#include <fmt/format.h>

#include <cmath>

namespace rr {

std::string ObjectSelector::describe() const {
    switch (kind) {
    case Kind::Tag: return "tagged \"" + text + "\"";
    case Kind::Id: return "with id " + std::to_string(id);
    default: return "\"" + text + "\"";
    }
}

std::string ObjectSelector::missing() const { return "no object " + describe() + " in the running scene"; }

std::optional<std::string> NumberBounds::miss(double x) const {
    // The comparisons are negated so that a NaN counts as a miss. The text is the bare number, and
    // callers add any "=": with value 5 and tolerance 0.5, 5.25 passes and 6 gives "5 within 0.5".
    if (value && !(std::abs(x - *value) <= tolerance))
        return tolerance > 0 ? fmt::format("{} within {}", *value, tolerance) : fmt::format("{}", *value);
    if (atLeast && !(x >= *atLeast)) return fmt::format("at least {}", *atLeast);
    if (atMost && !(x <= *atMost)) return fmt::format("at most {}", *atMost);
    return std::nullopt;
}

std::string ValueSource::describe() const {
    switch (kind) {
    case Kind::Pref: return "preference \"" + name + "\"";
    case Kind::Field: return fmt::format("{}.{} of {}", component, name, target.describe());
    case Kind::ClassWide: return "class-wide " + name;
    default: return showValue(literal);
    }
}

std::string showValue(const nlohmann::json& value) {
    if (value.is_number_float()) return fmt::format("{}", value.get<double>());
    // An empty list has no numbers to format and is dumped as it is.
    if (!value.is_array() || value.empty()) return value.dump();
    std::string out = "[";
    for (const auto& item : value) {
        // One item that is not a number sends the whole list to plain JSON, dropping the text
        // built so far. This also keeps the recursion below to a single level.
        if (!item.is_number()) return value.dump();
        // A size above 1 means an item already follows the opening bracket, so 1.0 and 2.5 become
        // "[1, 2.5]".
        out += (out.size() > 1 ? ", " : "") + showValue(item);
    }
    return out + "]";
}

std::string ScenarioStep::describeWhen() const {
    if (at) return fmt::format("step {} (at {} s)", index + 1, *at);
    if (frame) return fmt::format("step {} (frame {})", index + 1, *frame);
    if (after && index == 0) return fmt::format("step 1 ({} s after the start)", *after);
    // Steps are shown counting from 1, so the zero-based index is also the shown number of the
    // step before: index 3 with 2 seconds gives "step 4 (2 s after step 3)". The first step has
    // none before it and is worded above.
    if (after) return fmt::format("step {} ({} s after step {})", index + 1, *after, index);
    if (action == Action::WaitUntil) return fmt::format("step {} (waitUntil)", index + 1);
    return fmt::format("step {}", index + 1);
}

} // namespace rr
