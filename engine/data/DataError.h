// A fault in designer data, carried as one line: "data/<file>: <Record>: <field>: <problem>".
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

class DataError : public std::runtime_error {
public:
    explicit DataError(const std::string& line) : std::runtime_error(line) {}
};

}  // namespace engine
