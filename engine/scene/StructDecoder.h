#pragma once
// Reads a JSON object member by member into a struct, reporting through a DecodeContext: the
// one way codecs (and other readers of scene-shaped files) decode an object.
//
//     void FieldCodec<Burst>::decode(const nlohmann::json& j, Burst& out, DecodeContext& ctx) {
//         StructDecoder d(j, ctx, "a burst", {"time", "count"});
//         if (!d) return;                  // not an object: "expected a burst object, found 5"
//         Burst b = out;                   // members left out keep these values
//         d.optional("time", b.time);
//         d.notNegative("count", b.count); // "expected a number of 0 or more, found -1"
//         d.commit(out, std::move(b));     // only when nothing in the object was wrong
//     }
//
// Every problem is reported at the member's JSON pointer, and all of them are reported: a
// faulty member does not stop the others from being read. Keys outside the list given to the
// constructor are reported as unknown fields. A member's value decodes with FieldCodec<T>, so
// any type with a codec (numbers, strings, vectors, lists, other structs) can be a member.
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>

#include "engine/scene/DecodeContext.h"
#include "engine/scene/FieldCodec.h"

namespace rr {

class StructDecoder {
public:
    // `name` names the struct as errors speak of it ("a gearbox"): a value that is not an object
    // is "expected <name> object", a required member left out is "<name> needs "key"".
    StructDecoder(const nlohmann::json& object, DecodeContext& ctx, std::string_view name,
                  std::initializer_list<std::string_view> keys);
    // The decoder keeps a reference to the object: a temporary one would be gone at once.
    StructDecoder(nlohmann::json&&, DecodeContext&, std::string_view, std::initializer_list<std::string_view>) = delete;
    StructDecoder(const StructDecoder&) = delete;
    StructDecoder& operator=(const StructDecoder&) = delete;

    // False when the value is not an object (reported); nothing else should then be called.
    explicit operator bool() const { return isObject_; }

    // Decodes `key` into `value` when the object has it. True when it was there and read
    // without error; otherwise `value` is as it was.
    template <class T>
    bool optional(std::string_view key, T& value) {
        const nlohmann::json* member = find(key);
        if (!member) return false;
        auto place = ctx_.at(key);
        const size_t before = ctx_.errorCount();
        FieldCodec<T>::decode(*member, value, ctx_);
        return ctx_.errorCount() == before;
    }

    // Several optional members at once: optional("time", b.time, "count", b.count).
    template <class T, class... More>
        requires(sizeof...(More) > 0 && sizeof...(More) % 2 == 0)
    void optional(std::string_view key, T& value, More&&... more) {
        optional(key, value);
        optional(std::forward<More>(more)...);
    }

    // As optional, and "<name> needs "key"" when the object does not have it.
    template <class T>
    bool required(std::string_view key, T& value) {
        if (!find(key)) {
            ctx_.error(name_ + " needs \"" + std::string(key) + "\"");
            return false;
        }
        return optional(key, value);
    }

    // Optional members that must be above 0, or 0 or more, when given.
    template <class T>
    bool positive(std::string_view key, T& value) {
        return optional(key, value) && check(key, value > 0, "a number above 0");
    }
    template <class T>
    bool notNegative(std::string_view key, T& value) {
        return optional(key, value) && check(key, value >= 0, "a number of 0 or more");
    }
    template <class T, class... More>
        requires(sizeof...(More) > 0 && sizeof...(More) % 2 == 0)
    void positive(std::string_view key, T& value, More&&... more) {
        positive(key, value);
        positive(std::forward<More>(more)...);
    }

    // Reports "expected <what>, found <the member's value>" at `key` unless `fits`; returns `fits`.
    bool check(std::string_view key, bool fits, std::string_view what);
    // A problem with the object as a whole, at its own pointer.
    void error(std::string message) { ctx_.error(std::move(message)); }

    // The member's value, or null when the object does not have it.
    const nlohmann::json* find(std::string_view key) const;
    // No error was reported since the decoder was made.
    bool clean() const { return ctx_.errorCount() == errorsBefore_; }
    // Hands `value` to `out` when clean, so a faulty object leaves the field as it was.
    template <class T>
    bool commit(T& out, T&& value) const {
        if (!clean()) return false;
        out = std::move(value);
        return true;
    }

    DecodeContext& context() { return ctx_; }

private:
    const nlohmann::json& object_;
    DecodeContext& ctx_;
    std::string name_;
    size_t errorsBefore_;
    bool isObject_;
};

} // namespace rr
