// Field readers shared by the floating-body and raft records: the ranges their numbers may take.
#pragma once

#include <string>
#include <string_view>

#include "engine/data/RecordReader.h"

namespace game::BodyRecordFields {

inline constexpr float kBig = 1.0e6f;
// Angles of the body and the sea never leave a half turn either way.
inline constexpr float kAngle = 180.0f;

inline float Any(const engine::RecordReader& r, std::string_view name) {
    return r.Float(name, -kBig, kBig);
}
inline float Positive(const engine::RecordReader& r, std::string_view name) {
    return r.Float(name, 0.0f, kBig);
}
inline float Angle(const engine::RecordReader& r, std::string_view name) {
    return r.Float(name, -kAngle, kAngle);
}
// A value some formula divides by.
inline float AboveZero(const engine::RecordReader& r, std::string_view name) {
    return r.Float(name, 1.0e-4f, kBig);
}

// Lerps divide by the span between two fields; an empty or reversed span has no meaning.
inline void CheckAbove(const engine::RecordReader& r, const char* lowName, float low,
                       const char* highName, float high) {
    if (!(high > low)) r.Fail(highName, std::string("must be above ") + lowName);
}
inline void CheckNotBelow(const engine::RecordReader& r, const char* lowName, float low,
                          const char* highName, float high) {
    if (high < low) r.Fail(highName, std::string("must not be below ") + lowName);
}

}  // namespace game::BodyRecordFields
