/*
 * Turns one JSON file of designer data into records and reports the fields that no reader used.
 * Load reads the text and passes it to Parse, which builds the State; Record or Records then hand
 * out readers that point into it, and Finish compares what they used with what the file holds.
 * Finish therefore belongs after the last read. Readers keep plain pointers to the State, so the
 * DataFile must outlive them.
 */
#include "engine/data/DataFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <system_error>

#include "engine/data/RecordState.h"

namespace engine {

namespace fs = std::filesystem;
using Json = RecordReader::Json;

namespace {

// nlohmann's message with its "[json.exception...] parse error at line L, column C: " prefix
// taken off; the line is given separately.
std::string SyntaxReason(const std::string& what) {
    std::size_t column = what.find("column ");
    if (column != std::string::npos) {
        std::size_t colon = what.find(": ", column);
        if (colon != std::string::npos) return what.substr(colon + 2);
    }
    std::size_t bracket = what.find("] ");
    return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

}  // namespace

DataFile::DataFile(std::unique_ptr<RecordReader::State> state) : _state(std::move(state)) {}
// The moves and the destructor are defined here because State is incomplete in the header. A move
// passes on the pointer and leaves the State where it is, so existing readers stay valid; the
// moved-from file has no State and must not be used.
DataFile::DataFile(DataFile&&) noexcept = default;
DataFile& DataFile::operator=(DataFile&&) noexcept = default;
DataFile::~DataFile() = default;

const std::string& DataFile::Label() const {
    return _state->Label;
}

DataFile DataFile::Load(const fs::path& dir, std::string_view kind) {
    fs::path path = dir / (std::string(kind) + ".json");
    std::string label = "data/" + std::string(kind) + ".json";
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        throw DataError(label + ": file not found (looked for " + path.string() + ")");
    }
    std::ifstream in(path, std::ios::binary);
    // On some platforms a directory opens as a stream without complaint, so it is ruled out by
    // name.
    if (fs::is_directory(path, ec) || !in) {
        throw DataError(label + ": cannot read the file " + path.string());
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw DataError(label + ": cannot read the file " + path.string());
    return Parse(text, kind);
}

DataFile DataFile::Parse(std::string_view text, std::string_view kind) {
    auto state = std::make_unique<RecordReader::State>();
    state->Kind = std::string(kind);
    state->Label = "data/" + state->Kind + ".json";

    // JSON lets a later duplicate silently replace an earlier one; designer data may not. The
    // key being read in each open object is kept, so that a fault can name its field.
    struct Open {
        std::set<std::string> keys;
        std::string current;
    };
    std::vector<Open> openObjects;
    auto watch = [&](int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start:
                openObjects.emplace_back();
                break;
            case Json::parse_event_t::object_end:
                if (!openObjects.empty()) openObjects.pop_back();
                break;
            case Json::parse_event_t::key:
                if (!openObjects.empty()) {
                    Open& open = openObjects.back();
                    open.current = parsed.get<std::string>();
                    // Each open object has its own set, so the same key in two sibling objects is
                    // fine. The DataError thrown here passes through the parser and both handlers
                    // below, which catch only the library's own exceptions.
                    if (!open.keys.insert(open.current).second)
                        state->Fail("", open.current, "written twice in one object");
                }
                break;
            default:
                break;
        }
        return true;
    };
    try {
        state->Root = Json::parse(text.begin(), text.end(), watch);
    } catch (const Json::parse_error& e) {
        // The byte position counts from 1 and may lie past the end of the text, hence the clamp.
        // For "{", a newline and "x", the fault is at byte 3, so one newline lies before it and
        // the line is 2.
        std::size_t upTo = std::min<std::size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
        auto line = 1 + std::count(text.begin(), text.begin() + static_cast<long>(upTo), '\n');
        state->Fail("", "", "line " + std::to_string(line) + ": " + SyntaxReason(e.what()));
    } catch (const Json::out_of_range&) {
        // A number beyond what a double holds (1e400); its key is the last one seen.
        state->TooLarge = true;
        // For {"Slime": {"Speed": 1e400}} this keeps "Slime" and "Speed". Record() reports them as
        // the field "Slime.Speed", Records() as the field "Speed" of the record "Slime".
        for (const Open& o : openObjects) state->TooLargePath.push_back(o.current);
    }
    return DataFile(std::move(state));
}

RecordReader DataFile::Record() {
    // Has to come before the type check: the parse was broken off, so Root is still null and would
    // be reported as the wrong type.
    if (_state->TooLarge) _state->FailTooLarge(false);
    const Json& root = _state->Root;
    if (!root.is_object()) {
        _state->Fail(_state->Kind, "", "expected an object, got " + std::string(root.type_name()));
    }
    return RecordReader(_state.get(), _state->EntryFor(root, _state->Kind, ""));
}

std::vector<RecordReader> DataFile::Records() {
    if (_state->TooLarge) _state->FailTooLarge(true);
    const Json& root = _state->Root;
    std::vector<RecordReader> records;
    if (root.is_object()) {
        // Every member of the top level is a record, so the top level itself leaves none unused.
        std::size_t top = _state->EntryFor(root, "", "");
        for (auto it = root.begin(); it != root.end(); ++it) {
            // Indexed afresh on each pass, because EntryFor below may grow Entries and move its
            // elements.
            _state->Entries[top].Used.push_back(it.key());
            if (!it.value().is_object()) {
                _state->Fail(it.key(), "",
                             "expected an object, got " + std::string(it.value().type_name()));
            }
            records.push_back(
                RecordReader(_state.get(), _state->EntryFor(it.value(), it.key(), "")));
        }
    } else if (root.is_array()) {
        // The array itself gets no entry: it has no keys for Finish to check.
        for (std::size_t i = 0; i < root.size(); ++i) {
            std::string name = _state->Kind + "[" + std::to_string(i) + "]";
            if (!root[i].is_object()) {
                _state->Fail(name, "",
                             "expected an object, got " + std::string(root[i].type_name()));
            }
            records.push_back(RecordReader(_state.get(), _state->EntryFor(root[i], name, "")));
        }
    } else {
        _state->Fail(
            "", "",
            "expected an object or an array of records, got " + std::string(root.type_name()));
    }
    return records;
}

// Checks only objects that a reader was made for, in the order the readers were made, and stops at
// the first unused key. Each entry's node is an object, since the type is checked before the entry
// is made; it.key() depends on that.
void DataFile::Finish() const {
    if (_state->TooLarge) _state->FailTooLarge(false);
    for (const auto& entry : _state->Entries) {
        for (auto it = entry.Node->begin(); it != entry.Node->end(); ++it) {
            if (std::find(entry.Used.begin(), entry.Used.end(), it.key()) == entry.Used.end()) {
                _state->Fail(entry.Record, entry.Path + it.key(), "unknown field");
            }
        }
    }
}

}  // namespace engine
