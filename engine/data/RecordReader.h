// Checked, typed reads of one designer record; every fault throws a DataError naming the field.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

namespace engine {

class RecordReader {
public:
    using Json = nlohmann::ordered_json;
    struct State;

    // The record's name as messages show it.
    const std::string& RecordName() const;

    bool Has(std::string_view name) const;
    // The names of the fields in file order (for records keyed by free names, such as texts).
    std::vector<std::string> FieldNames() const;

    // Required fields: a missing field, a value of another type or one outside [min, max] throws.
    float Float(std::string_view name, float min, float max) const;
    int Int(std::string_view name, int min, int max) const;
    bool Bool(std::string_view name) const;
    std::string String(std::string_view name) const;
    // An array of exactly three numbers, each in [min, max].
    engine::Vector3 Vector3(std::string_view name, float min, float max) const;
    // A colour written "#RRGGBB" or "#RRGGBBAA".
    engine::Color Color(std::string_view name) const;
    // A pair of fields that bound a range: both in [min, max], and the first not above the
    // second (the fault is reported on the second).
    std::pair<float, float> FloatRange(std::string_view minName, std::string_view maxName,
                                       float min, float max) const;
    // A string that must be one of `choices`; returns its index.
    std::size_t Choice(std::string_view name,
                       std::initializer_list<std::string_view> choices) const;
    RecordReader Object(std::string_view name) const;
    // An array whose elements are all objects.
    std::vector<RecordReader> Array(std::string_view name) const;
    std::vector<float> FloatArray(std::string_view name, float min, float max) const;
    std::vector<int> IntArray(std::string_view name, int min, int max) const;
    std::vector<std::string> StringArray(std::string_view name) const;

    // Fields that may be left out; when present they are checked like the required ones.
    float OptionalFloat(std::string_view name, float defaultValue, float min, float max) const;
    int OptionalInt(std::string_view name, int defaultValue, int min, int max) const;
    bool OptionalBool(std::string_view name, bool defaultValue) const;
    std::string OptionalString(std::string_view name, std::string_view defaultValue) const;

    // Throws "data/<file>: <Record>: <field>: <problem>" for checks the caller makes itself.
    [[noreturn]] void Fail(std::string_view field, std::string_view problem) const;

private:
    friend class DataFile;
    RecordReader(State* state, std::size_t entry) : _state(state), _entry(entry) {}

    // Finds the field and marks it as used; throws when it is missing.
    const Json& Field(std::string_view name) const;
    const Json* Find(std::string_view name) const;
    std::string FieldPath(std::string_view name) const;
    RecordReader Nested(const Json& node, std::string path) const;

    State* _state;
    std::size_t _entry;
};

}  // namespace engine
