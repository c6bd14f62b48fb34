// What the readers of one data file share: the parsed file and which fields have been used.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/OutputPath.h"
#include "engine/data/DataError.h"
#include "engine/data/RecordReader.h"

namespace engine {

struct RecordReader::State {
    // One object that a reader was made for.
    struct Entry {
        const Json* Node;
        std::string Record;
        // Prefix of its fields in messages: "" for a record, "Waves[2]." inside one.
        std::string Path;
        std::vector<std::string> Used;
    };

    std::string Label;
    std::string Kind;
    Json Root;
    std::vector<Entry> Entries;
    // Set when the file held a number beyond a double: the keys leading to it. Reported when the
    // file is read, once it is known whether the file is one record or a set of them.
    bool TooLarge = false;
    std::vector<std::string> TooLargePath;

    [[noreturn]] void FailTooLarge(bool keyedRecords) const {
        std::string record = Kind, field;
        std::size_t first = 0;
        if (keyedRecords && !TooLargePath.empty()) record = TooLargePath[first++];
        for (std::size_t i = first; i < TooLargePath.size(); ++i)
            field.append(field.empty() ? "" : ".").append(TooLargePath[i]);
        Fail(record, field, "the number is too large");
    }

    // The entry for `node`, made on first use so that two readers of one object share it.
    std::size_t EntryFor(const Json& node, const std::string& record, const std::string& path) {
        for (std::size_t i = 0; i < Entries.size(); ++i) {
            if (Entries[i].Node == &node) return i;
        }
        Entries.push_back(Entry{&node, record, path, {}});
        return Entries.size() - 1;
    }

    [[noreturn]] void Fail(std::string_view record, std::string_view field,
                           std::string_view problem) const {
        // Names and values come from the file: a long or odd one is shown cut and escaped.
        std::string line = Label;
        if (!record.empty()) line.append(": ").append(OutputPath::Shown(std::string(record)));
        if (!field.empty()) line.append(": ").append(OutputPath::Shown(std::string(field)));
        line.append(": ").append(OutputPath::Shown(std::string(problem), 200));
        throw DataError(line);
    }
};

}  // namespace engine
