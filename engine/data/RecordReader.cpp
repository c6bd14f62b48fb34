/*
 * Reads typed values out of one JSON object and stops at the first fault with a DataError. The
 * typed reads go through Field, which finds the value, throws if it is missing and marks it as
 * used for DataFile::Finish; the type and range checks follow. A reader is only a State pointer
 * and an index into its entries, so copies are cheap and share the same marks. Object and Array
 * make further readers whose path prefix grows with the nesting.
 */
#include "engine/data/RecordReader.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/data/RecordState.h"

namespace engine {

namespace {

using Json = RecordReader::Json;

// Shortest text that reads back as the same float, whole numbers without an exponent.
std::string Number(float v) {
    // The limit keeps the cast within long long; infinity equals its own trunc and is held back by
    // it too. So 3.0f gives "3" and 0.5f gives "0.5".
    if (v == std::trunc(v) && std::fabs(v) < 1e15f)
        return std::to_string(static_cast<long long>(v));
    char buf[32];
    auto result = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, result.ptr);
}

std::string Number(int v) {
    return std::to_string(v);
}

// The value as the designer wrote it, shortened for a one-line message.
std::string Shown(const Json& value) {
    constexpr std::size_t MaxLength = 40;
    // An indent of -1 keeps the text on one line, and the replace handler swaps invalid UTF-8 for
    // a substitute character where the default would throw.
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > MaxLength) text = text.substr(0, MaxLength) + "...";
    return text;
}

std::string Expected(std::string_view what, const Json& value) {
    return "expected " + std::string(what) + ", got " + Shown(value);
}

template <class T>
std::string OutOfRange(const Json& value, T min, T max) {
    return Shown(value) + " is out of range [" + Number(min) + ", " + Number(max) + "]";
}

}  // namespace

// The reference points into Entries, so it may dangle once another reader has been made.
const std::string& RecordReader::RecordName() const {
    return _state->Entries[_entry].Record;
}

// Marks nothing as used, which lets Has look at a field without hiding it from Finish.
const Json* RecordReader::Find(std::string_view name) const {
    const Json& node = *_state->Entries[_entry].Node;
    for (auto it = node.begin(); it != node.end(); ++it) {
        if (it.key() == name) return &it.value();
    }
    return nullptr;
}

bool RecordReader::Has(std::string_view name) const {
    return Find(name) != nullptr;
}

// Listing the names does not count as using them: each field must still be read, or Finish reports
// it.
std::vector<std::string> RecordReader::FieldNames() const {
    std::vector<std::string> names;
    const Json& node = *_state->Entries[_entry].Node;
    for (auto it = node.begin(); it != node.end(); ++it) names.push_back(it.key());
    return names;
}

// Inside the third element of Waves the prefix is "Waves[2].", so "Count" becomes
// "Waves[2].Count".
std::string RecordReader::FieldPath(std::string_view name) const {
    return _state->Entries[_entry].Path + std::string(name);
}

void RecordReader::Fail(std::string_view field, std::string_view problem) const {
    _state->Fail(RecordName(), FieldPath(field), problem);
}

const Json& RecordReader::Field(std::string_view name) const {
    const Json* value = Find(name);
    // Fail does not return, so value is not null below this line.
    if (!value) Fail(name, "missing");
    auto& used = _state->Entries[_entry].Used;
    // Each name is kept once, however often the field is read. The method can be const because the
    // list is reached through the _state pointer.
    if (std::find(used.begin(), used.end(), name) == used.end()) used.emplace_back(name);
    return *value;
}

// The nested object keeps the name of the outer record, and only the path gets longer. Reading the
// same object twice gives the same entry, so the marks of both readers add up.
RecordReader RecordReader::Nested(const Json& node, std::string path) const {
    return RecordReader(_state, _state->EntryFor(node, RecordName(), path + "."));
}

namespace {

// Shared checks of one value; `fail` reports against the field being read.
template <class FailFn>
float CheckFloat(const Json& v, float min, float max, FailFn&& fail) {
    if (!v.is_number()) fail(Expected("a number", v));
    double d = v.get<double>();
    // A value such as 1e39 fits a double but not a float, where it turns into infinity; the
    // isfinite test rejects it even if max is infinite.
    float f = static_cast<float>(d);
    // Compared as float, the type the game keeps, so that 0.1 passes a minimum of 0.1f.
    if (!std::isfinite(f) || f < min || f > max) fail(OutOfRange(v, min, max));
    return f;
}

template <class FailFn>
int CheckInt(const Json& v, int min, int max, FailFn&& fail) {
    // The parser stores 3.0 as a floating-point number, so it is refused here although its value
    // is whole.
    if (!v.is_number_integer()) fail(Expected("a whole number", v));
    // Must precede the signed read below: 18446744073709551615 would turn into -1 there and could
    // pass a range that includes -1.
    if (v.is_number_unsigned() &&
        v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
        fail(OutOfRange(v, min, max));
    }
    std::int64_t i = v.get<std::int64_t>();
    if (i < min || i > max) fail(OutOfRange(v, min, max));
    return static_cast<int>(i);
}

}  // namespace

float RecordReader::Float(std::string_view name, float min, float max) const {
    return CheckFloat(Field(name), min, max, [&](const std::string& p) { Fail(name, p); });
}

int RecordReader::Int(std::string_view name, int min, int max) const {
    return CheckInt(Field(name), min, max, [&](const std::string& p) { Fail(name, p); });
}

bool RecordReader::Bool(std::string_view name) const {
    const Json& v = Field(name);
    if (!v.is_boolean()) Fail(name, Expected("true or false", v));
    return v.get<bool>();
}

std::string RecordReader::String(std::string_view name) const {
    const Json& v = Field(name);
    if (!v.is_string()) Fail(name, Expected("a string", v));
    return v.get<std::string>();
}

engine::Vector3 RecordReader::Vector3(std::string_view name, float min, float max) const {
    const Json& v = Field(name);
    // The type and size are tested first, so the loop below can rely on three numeric elements.
    if (!v.is_array() || v.size() != 3 ||
        !std::all_of(v.begin(), v.end(), [](const Json& e) { return e.is_number(); })) {
        Fail(name, Expected("an array of 3 numbers", v));
    }
    float c[3];
    for (std::size_t i = 0; i < 3; ++i) {
        c[i] = static_cast<float>(v[i].get<double>());
        // One bad component shows the whole array: "[1,20,3] is out of range [0, 10]".
        if (!std::isfinite(c[i]) || c[i] < min || c[i] > max) Fail(name, OutOfRange(v, min, max));
    }
    return {c[0], c[1], c[2]};
}

engine::Color RecordReader::Color(std::string_view name) const {
    std::string hex = String(name);
    if (!hex.empty() && hex[0] == '#') hex.erase(0, 1);
    // Checked before the conversion, because std::stoul would accept a sign or leading space and
    // throw its own exception on other text. The leading # is optional.
    if ((hex.size() != 6 && hex.size() != 8) ||
        hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        Fail(name, "is not a colour; write it as \"#RRGGBB\" or \"#RRGGBBAA\"");
    auto byte = [&](std::size_t at) {
        return static_cast<float>(std::stoul(hex.substr(at, 2), nullptr, 16)) / 255.0f;
    };
    // "#FF8000" gives 1, about 0.502 and 0, with alpha 1 because no fourth pair is written.
    return {byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : 1.0f};
}

std::pair<float, float> RecordReader::FloatRange(std::string_view minName, std::string_view maxName,
                                                 float min, float max) const {
    float low = Float(minName, min, max);
    float high = Float(maxName, min, max);
    // Equal bounds are allowed and make a range of one value.
    if (high < low) Fail(maxName, "must not be below " + std::string(minName));
    return {low, high};
}

std::size_t RecordReader::Choice(std::string_view name,
                                 std::initializer_list<std::string_view> choices) const {
    const Json& v = Field(name);
    if (v.is_string()) {
        const std::string& text = v.get_ref<const std::string&>();
        for (std::size_t i = 0; i < choices.size(); ++i) {
            if (choices.begin()[i] == text) return i;
        }
    }
    // Reached by a value that is not a string as well as by an unknown word, so both get the list:
    // expected one of Easy, Hard, got "Hrad". The comparison is case-sensitive.
    std::string list;
    for (std::string_view c : choices) list.append(list.empty() ? "" : ", ").append(c);
    Fail(name, Expected("one of " + list, v));
}

RecordReader RecordReader::Object(std::string_view name) const {
    const Json& v = Field(name);
    if (!v.is_object()) Fail(name, Expected("an object", v));
    return Nested(v, FieldPath(name));
}

std::vector<RecordReader> RecordReader::Array(std::string_view name) const {
    const Json& v = Field(name);
    if (!v.is_array()) Fail(name, Expected("an array", v));
    std::vector<RecordReader> items;
    for (std::size_t i = 0; i < v.size(); ++i) {
        std::string element = std::string(name) + "[" + std::to_string(i) + "]";
        if (!v[i].is_object()) Fail(element, Expected("an object", v[i]));
        // Every element gets an entry at once, so Finish also checks elements the caller never
        // looks into. An empty array gives an empty list.
        items.push_back(Nested(v[i], FieldPath(element)));
    }
    return items;
}

namespace {

// Applies one check to each element and reports a fault against that element, such as "Costs[1]",
// not the whole array. The check has to throw through the function it is given, or the bad value
// would be used.
template <class T, class Check>
std::vector<T> ReadArray(const RecordReader& r, std::string_view name, const Json& v,
                         Check&& check) {
    if (!v.is_array()) r.Fail(name, Expected("an array", v));
    std::vector<T> items;
    items.reserve(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        std::string element = std::string(name) + "[" + std::to_string(i) + "]";
        items.push_back(check(v[i], [&](const std::string& p) { r.Fail(element, p); }));
    }
    return items;
}

}  // namespace

std::vector<float> RecordReader::FloatArray(std::string_view name, float min, float max) const {
    return ReadArray<float>(*this, name, Field(name), [&](const Json& e, auto&& fail) {
        return CheckFloat(e, min, max, fail);
    });
}

std::vector<int> RecordReader::IntArray(std::string_view name, int min, int max) const {
    return ReadArray<int>(*this, name, Field(name),
                          [&](const Json& e, auto&& fail) { return CheckInt(e, min, max, fail); });
}

std::vector<std::string> RecordReader::StringArray(std::string_view name) const {
    return ReadArray<std::string>(*this, name, Field(name), [&](const Json& e, auto&& fail) {
        if (!e.is_string()) fail(Expected("a string", e));
        return e.get<std::string>();
    });
}

// The default is returned as it is, without a range check. A field written as null counts as
// present and fails the type check; the other optional reads work the same way.
float RecordReader::OptionalFloat(std::string_view name, float defaultValue, float min,
                                  float max) const {
    return Has(name) ? Float(name, min, max) : defaultValue;
}

int RecordReader::OptionalInt(std::string_view name, int defaultValue, int min, int max) const {
    return Has(name) ? Int(name, min, max) : defaultValue;
}

bool RecordReader::OptionalBool(std::string_view name, bool defaultValue) const {
    return Has(name) ? Bool(name) : defaultValue;
}

std::string RecordReader::OptionalString(std::string_view name,
                                         std::string_view defaultValue) const {
    return Has(name) ? String(name) : std::string(defaultValue);
}

}  // namespace engine
