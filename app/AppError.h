// The two ways a session fails, told apart by type: bad input (exit 2) or a failed run (exit 1).
#pragma once

#include <stdexcept>
#include <string>

// A flag, data file, input script or output path the player gave cannot be used. Thrown before
// anything is written.
class BadInput : public std::runtime_error {
public:
    explicit BadInput(const std::string& line) : std::runtime_error(line) {}
};

// The run itself failed (a write that did not reach the disk, a screenshot not saved).
class RunFailure : public std::runtime_error {
public:
    explicit RunFailure(const std::string& line) : std::runtime_error(line) {}
};
