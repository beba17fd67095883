// What each check of a scenario compares, and how it says what differed.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "app/scenario/ClassWideValues.h"
#include "app/scenario/ScenarioRunner.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/PrefsStore.h"
#include "engine/core/World.h"
#include "engine/scene/FieldCodec.h"

namespace rr {
namespace {

using json = nlohmann::json;

// Numbers compare as numbers, so 3 matches 3.0.
bool sameValue(const json& a, const json& b) {
    // Both sides must be numbers for this; a number against a text falls to JSON equality and
    // differs.
    return (a.is_number() && b.is_number()) ? a.get<double>() == b.get<double>() : a == b;
}

// "expected <what> <bounds>, found <value>", or nothing when the value is within.
std::optional<std::string> missBounds(const std::string& what, const NumberBounds& bounds, const json& found) {
    // A text or a list cannot be measured against bounds, and converting it to double would throw,
    // so it is reported as a miss.
    if (!found.is_number()) return fmt::format("expected {} to be a number, found {}", what, showValue(found));
    auto miss = bounds.miss(found.get<double>());
    if (!miss) return std::nullopt;
    // An exact value reads with an equals sign, as in "expected the time scale = 1, found 0"; with
    // a tolerance it reads "expected the time scale 1 within 0.1, found 0".
    if (bounds.value && bounds.tolerance == 0) return fmt::format("expected {} = {}, found {}", what, *miss, showValue(found));
    return fmt::format("expected {} {}, found {}", what, *miss, showValue(found));
}

// A value against a check's exact value or bounds.
std::optional<std::string> missValue(const std::string& what, const Check& c, const json& found) {
    // Bounds decide unless they hold an exact value and the found value is no number. In that case
    // the plain comparison below gives the clearer message: a wanted 3 against "abc" says "= 3,
    // found "abc"", while at least 3 says it should be a number.
    if (c.bounds && !(c.bounds->value && !found.is_number())) return missBounds(what, *c.bounds, found);
    if (sameValue(found, c.value)) return std::nullopt;
    return fmt::format("expected {} = {}, found {}", what, showValue(c.value), showValue(found));
}

// In the order of a vector's components, so the index of a failing component also picks its name.
const char* kAxes[] = {"x", "y", "z"};

} // namespace

// Fetches the current value behind one side of a comparison. A literal needs nothing from the
// game, while a field needs its object, which may be inactive because findAny is used.
std::optional<json> ScenarioRunner::read(const ValueSource& s, std::string& error) {
    switch (s.kind) {
    case ValueSource::Kind::Literal: return s.literal;
    case ValueSource::Kind::Pref: return json(world_.prefs().getInt(s.name));
    case ValueSource::Kind::ClassWide: return readClassWide(world_, s.name);
    case ValueSource::Kind::Field: {
        GameObject* o = driver_.findAny(s.target);
        if (!o) {
            error = s.target.missing();
            return std::nullopt;
        }
        return driver_.field(*o, s.component, s.name, error);
    }
    }
    return std::nullopt;
}

// Returns nothing when the check holds and otherwise the text saying why not. Errors from the
// driver come back the same way, so a missing component or module counts as a check that does not
// hold. Checks that need no object are settled in the first switch, the others after one shared
// lookup.
std::optional<std::string> ScenarioRunner::evaluate(const Check& c) {
    using K = Check::Kind;
    std::string error;
    switch (c.kind) {
    case K::Pref: return missValue("preference \"" + c.name + "\"", c, json(world_.prefs().getInt(c.name)));
    // The bounds are dereferenced without a test, so a time-scale check must carry them.
    case K::TimeScale: return missBounds("the time scale", *c.bounds, floatJson(world_.time().timeScale));
    // The name must be one isClassWideValue accepts, because the result is dereferenced directly.
    case K::ClassWide: return missValue("class-wide " + c.name, c, *readClassWide(world_, c.name));
    case K::Log:
    case K::NoLog: return evaluateLog(c);
    case K::Compare: return evaluateCompare(c);
    case K::Destroyed:
        // This is settled before the shared lookup, since here a missing object is the success. An
        // object that is only inactive is still found and fails the check.
        if (!driver_.findAny(c.target)) return std::nullopt;
        return fmt::format("expected no object {}, found one", c.target.describe());
    default: break;
    }
    // The rest look at one object of the running scene, active or not.
    GameObject* o = driver_.findAny(c.target);
    if (!o) return c.target.missing();
    const std::string who = c.target.describe();
    switch (c.kind) {
    case K::Active:
        if (o->activeInHierarchy() == c.flag) return std::nullopt;
        return fmt::format("expected {} to be {}, found it {}", who, c.flag ? "active" : "inactive",
                           o->activeInHierarchy() ? "active" : "inactive");
    case K::Field: {
        auto v = driver_.field(*o, c.component, c.name, error);
        if (!v) return error;
        return missValue(fmt::format("{}.{} of {}", c.component, c.name, who), c, *v);
    }
    case K::Text: {
        auto shown = driver_.shownText(*o, error);
        if (!shown) return error;
        // The whole text must match, case and spaces included.
        if (*shown == c.name) return std::nullopt;
        return fmt::format("expected {} to show \"{}\", found \"{}\"", who, c.name, *shown);
    }
    case K::Enabled: {
        auto on = driver_.enabled(*o, c.component, error);
        if (!on) return error;
        if (*on == c.flag) return std::nullopt;
        return fmt::format("expected the {} of {} to be {}, found it {}", c.component, who, c.flag ? "enabled" : "disabled",
                           *on ? "enabled" : "disabled");
    }
    case K::Playing: {
        auto on = driver_.playing(*o, error);
        if (!on) return error;
        if (*on == c.flag) return std::nullopt;
        return fmt::format("expected the audio source of {} to be {}, found it {}", who, c.flag ? "playing" : "silent",
                           *on ? "playing" : "silent");
    }
    case K::Position:
    case K::Rotation:
    case K::Velocity: return evaluateVector(c, *o);
    // The kinds settled by the first switch do not reach this point.
    default: return std::nullopt;
    }
}

// Counts the captured lines equal to the wanted one; a line that merely contains it does not
// count. Both kinds share the count: NoLog wants zero, Log measures it against its bounds.
std::optional<std::string> ScenarioRunner::evaluateLog(const Check& c) {
    const std::vector<std::string> lines = world_.log().captured();
    // The mark of the step looked back to is a position in the captured lines, and counting starts
    // there. It is capped at the number of lines, so a mark of 12 with 10 lines captured gives an
    // empty range instead of an iterator past the end.
    const size_t from = c.since ? std::min(logMarks_[*c.since], lines.size()) : 0;
    const long count = std::count(lines.begin() + static_cast<long>(from), lines.end(), c.name);
    const std::string since = c.since ? fmt::format(" since step {}", *c.since + 1) : "";
    if (c.kind == Check::Kind::NoLog) {
        if (count == 0) return std::nullopt;
        return fmt::format("expected no log line \"{}\"{}, found it written", c.name, since);
    }
    // A Log check must have bounds; the parser supplies "at least once" when the scenario names no
    // count.
    const NumberBounds& b = *c.bounds;
    auto miss = b.miss(static_cast<double>(count));
    if (!miss) return std::nullopt;
    // With at least 1 as the only bound, a miss can only mean a count of 0, so the message says
    // the line was not written instead of giving numbers.
    if (b.atLeast == 1.0 && !b.atMost && !b.value)
        return fmt::format("expected the log line \"{}\"{}, found it not written", c.name, since);
    const std::string bound = b.value && b.tolerance == 0 ? "= " + *miss : *miss;
    return fmt::format("expected the number of log lines \"{}\"{} {}, found {}", c.name, since, bound, count);
}

std::optional<std::string> ScenarioRunner::evaluateVector(const Check& c, GameObject& o) {
    using K = Check::Kind;
    const std::string who = c.target.describe();
    if (c.kind == K::Rotation) {
        const Vec3 want(static_cast<float>((*c.vector)[0]), static_cast<float>((*c.vector)[1]),
                        static_cast<float>((*c.vector)[2]));
        // Rotations are compared by the angle between them, not by their Euler numbers, since
        // different numbers can name the same rotation: 350° and -10° about one axis are 0° apart.
        const float off = angleBetween(o.transform().rotation(), fromEuler(want));
        if (off <= c.tolerance) return std::nullopt;
        return fmt::format("expected the rotation of {} within {}° of {}, found {} ({}° away)", who, c.tolerance,
                           toString(want), toString(o.transform().eulerAngles()), plainDecimal(off));
    }
    Vec3 found;
    if (c.kind == K::Position) {
        found = o.transform().position();
    } else {
        std::string error;
        auto v = driver_.velocity(o, error);
        // An object without a body has no velocity to compare, so the driver's error becomes the
        // result.
        if (!v) return error;
        found = *v;
    }
    const char* what = c.kind == K::Position ? "position" : "velocity";
    if (c.vector) {
        const Vec3 want(static_cast<float>((*c.vector)[0]), static_cast<float>((*c.vector)[1]),
                        static_cast<float>((*c.vector)[2]));
        // The tolerance is a distance over all three axes together: (3, 4, 0) lies 5 from the
        // origin and passes with a tolerance of 5, not with 4.
        if (glm::length(found - want) <= c.tolerance) return std::nullopt;
        return fmt::format("expected the {} of {} within {} of {}, found {}", what, who, c.tolerance, toString(want),
                           toString(found));
    }
    // Reached only without a wanted vector. Unset bounds are skipped, an axis may have both a
    // lower and an upper one, and the first axis out of bounds ends the check. The negated
    // comparisons make a NaN component fail.
    for (int i = 0; i < 3; ++i) {
        if (c.vectorAtLeast[i] && !(found[i] >= *c.vectorAtLeast[i]))
            return fmt::format("expected the {} of {} with {} at least {}, found {}", what, who, kAxes[i],
                               *c.vectorAtLeast[i], toString(found));
        if (c.vectorAtMost[i] && !(found[i] <= *c.vectorAtMost[i]))
            return fmt::format("expected the {} of {} with {} at most {}, found {}", what, who, kAxes[i],
                               *c.vectorAtMost[i], toString(found));
    }
    return std::nullopt;
}

std::optional<std::string> ScenarioRunner::evaluateCompare(const Check& c) {
    std::string error;
    // The left side is read first, so its error is the one reported when neither side can be read.
    auto left = read(c.left, error);
    if (!left) return error;
    auto right = read(c.right, error);
    if (!right) return error;
    bool holds = false;
    if (left->is_number() && right->is_number()) {
        const double a = left->get<double>(), b = right->get<double>();
        // The last branch stands for ">" and would also take any unknown operator, so the parser
        // admits just the six.
        holds = c.op == "<" ? a < b : c.op == "<=" ? a <= b : c.op == "==" ? a == b : c.op == "!=" ? a != b
              : c.op == ">=" ? a >= b : a > b;
    } else if (c.op == "==" || c.op == "!=") {
        // Two texts, lists or flags, or a number against one of these, can only be equal or not.
        // For "a" != "b" both sides of this line are false, so the comparison holds.
        holds = (*left == *right) == (c.op == "==");
    } else {
        return fmt::format("cannot order {} ({}) and {} ({}): only numbers compare with {}", c.left.describe(),
                           showValue(*left), c.right.describe(), showValue(*right), c.op);
    }
    if (holds) return std::nullopt;
    // A literal speaks for itself; another source is named with its value, as in "expected
    // preference "coins" (3) >= 5".
    auto side = [](const ValueSource& s, const json& v) {
        return s.kind == ValueSource::Kind::Literal ? showValue(v) : fmt::format("{} ({})", s.describe(), showValue(v));
    };
    return fmt::format("expected {} {} {}", side(c.left, *left), c.op, side(c.right, *right));
}

} // namespace rr
