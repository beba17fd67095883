// The struct decoder every codec reads objects with: its error forms, all errors at once, and a
// faulty object leaving the value as it was.
#include <gtest/gtest.h>

#include "engine/scene/Registry.h"
#include "engine/scene/StructDecoder.h"

namespace rr {
namespace {

// The member defaults (empty, 1, 0, false) differ from `kBefore` in all four members, so a
// comparison tells a field that fell back to its default from a value that was never written.
struct Sample {
    std::string name;
    float speed = 1;
    int count = 0;
    bool loop = false;
    bool operator==(const Sample&) const = default;
};

// A DecodeContext is built with a resolver, but Sample has no reference members, so empty answers
// are enough here.
struct RefusesReferences final : RefResolver {
    Resolved object(int, std::string_view, DecodeContext&) override { return {}; }
    Resolved component(int, std::string_view, std::string_view, DecodeContext&) override { return {}; }
    Resolved templateRoot(std::string_view, DecodeContext&) override { return {}; }
};

// Decodes `text` at /sample into a Sample that starts as `kBefore`.
const Sample kBefore{"before", 2, 3, true};

std::pair<Sample, std::vector<std::string>> decodeSample(const char* text) {
    const Registry registry;
    RefusesReferences refs;
    std::vector<SceneError> errors;
    DecodeContext ctx(registry, "s.json", errors, refs, nullptr, "");
    Sample out = kBefore;
    {
        // `place` has to live through the decoding: it puts the context at "sample", which is why
        // the expected errors start with s.json:/sample.
        auto place = ctx.at("sample");
        const auto doc = nlohmann::json::parse(text);
        StructDecoder d(doc, ctx, "a sample", {"name", "speed", "count", "loop"});
        // A document that is not an object, such as 5, has its one error by now; reading members
        // from it would add misleading ones.
        if (d) {
            // Reading into a fresh Sample rather than `out` gives omitted fields their defaults:
            // without "speed" the result has 1, not the 2 of `kBefore`.
            Sample s;
            d.required("name", s.name);
            d.positive("speed", s.speed);
            d.notNegative("count", s.count);
            d.optional("loop", s.loop);
            // Replaces `out` if no error was found. A single bad field therefore discards the good
            // ones too, and `out` stays equal to `kBefore`.
            d.commit(out, std::move(s));
        }
    }
    std::vector<std::string> shown;
    for (const SceneError& e : errors) shown.push_back(e.toString());
    return {out, shown};
}

TEST(StructDecoder, ReadsEveryMemberAndKeepsDefaults) {
    EXPECT_EQ(decodeSample(R"({"name": "a", "count": 0, "loop": true})"),
              std::make_pair(Sample{"a", 1, 0, true}, std::vector<std::string>{}));
    EXPECT_EQ(decodeSample(R"({"name": "b", "speed": 0.5, "count": 4})").first, (Sample{"b", 0.5f, 4, false}));
}

TEST(StructDecoder, ReportsEachFaultAtItsPlaceAndKeepsTheOldValue) {
    struct Case {
        const char* json;
        std::vector<std::string> errors;
    };
    // Errors are compared in order. In the last case the unknown field comes first, ahead of the
    // members, which follow in the order decodeSample reads them. Its place is a JSON Pointer,
    // where ~ is written ~0 and / is written ~1, so "x~/" becomes x~0~1 while the message quotes
    // the name unchanged.
    const Case cases[] = {
        {"5", {"s.json:/sample: expected a sample object, found 5"}},
        {R"({"speed": 2})", {R"(s.json:/sample: a sample needs "name")"}},
        {R"({"name": "a", "speed": 0})", {"s.json:/sample/speed: expected a number above 0, found 0"}},
        {R"({"name": "a", "count": -1})", {"s.json:/sample/count: expected a number of 0 or more, found -1"}},
        {R"({"name": "a", "sped": 1})", {R"(s.json:/sample/sped: unknown field "sped")"}},
        {R"({"name": 1, "speed": "fast", "count": 1.5, "loop": 0, "x~/": 1})",
         {R"(s.json:/sample/x~0~1: unknown field "x~/")", "s.json:/sample/name: expected a string, found 1",
          "s.json:/sample/speed: expected a number, found a string",
          "s.json:/sample/count: expected an integer, found 1.5", "s.json:/sample/loop: expected true or false, found 0"}},
    };
    for (const Case& c : cases) {
        const auto [out, errors] = decodeSample(c.json);
        EXPECT_EQ(errors, c.errors) << c.json;
        EXPECT_EQ(out, kBefore) << c.json;
    }
}

} // namespace
} // namespace rr
