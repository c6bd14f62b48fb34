// One designer data file (data/<Kind>.json): loading, and the check that every field was used.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/data/DataError.h"
#include "engine/data/RecordReader.h"

namespace engine {

class DataFile {
public:
    // Reads <dir>/<kind>.json. A missing or unreadable file, a JSON syntax error (with its line)
    // or a field written twice in one object throws DataError.
    static DataFile Load(const std::filesystem::path& dir, std::string_view kind);
    // The same from text in hand, reported as data/<kind>.json.
    static DataFile Parse(std::string_view text, std::string_view kind);

    // Loads, hands the file to `read`, then Finish(); returns what `read` returns.
    template <class F>
    static auto Read(const std::filesystem::path& dir, std::string_view kind, F&& read) {
        DataFile file = Load(dir, kind);
        if constexpr (std::is_void_v<decltype(read(file))>) {
            read(file);
            file.Finish();
        } else {
            auto result = read(file);
            file.Finish();
            return result;
        }
    }

    DataFile(DataFile&&) noexcept;
    DataFile& operator=(DataFile&&) noexcept;
    ~DataFile();

    // "data/<kind>.json", the name every message starts with.
    const std::string& Label() const;

    // The whole file as one record named after its kind. Readers live as long as the file.
    RecordReader Record();
    // The file as a list of records: the members of a top-level object, named by their keys, or
    // the elements of a top-level array, named "<kind>[i]". Each must be an object.
    std::vector<RecordReader> Records();

    // Throws DataError naming the first field that no reader asked for (a typo, or a field this
    // version of the game does not know).
    void Finish() const;

private:
    explicit DataFile(std::unique_ptr<RecordReader::State> state);
    std::unique_ptr<RecordReader::State> _state;
};

}  // namespace engine
