/*
 * Reads three camera files into one CameraData, checking each value against a range as it is read.
 * The small helpers each stand for one kind of value, and ReadChase and ReadResolutions combine
 * them into records. A value that breaks a rule ends the load with an error naming the field, so
 * callers can use the result without checking these ranges again.
 */
#include "game/camera/CameraData.h"

#include "engine/data/DataFile.h"

namespace game {

using engine::RecordReader;

namespace {

// Wide bounds for plain numbers, meant to catch absurd values and not to tune the camera.
constexpr float kBig = 1.0e4f;
constexpr float kAngle = 90.0f;
constexpr int kMinPixels = 16;
constexpr int kMaxPixels = 16384;

// How far from the raft a camera position or offset may be.
constexpr float kPlace = 1000.0f;

float Any(const RecordReader& r, std::string_view name) {
    return r.Float(name, -kBig, kBig);
}
// Zero is accepted here; AboveZero is the stricter form.
float Positive(const RecordReader& r, std::string_view name) {
    return r.Float(name, 0.0f, kBig);
}
// A speed or acceleration the chase divides by or needs to move at all.
float AboveZero(const RecordReader& r, std::string_view name) {
    const float v = Positive(r, name);
    // Written as a negated comparison so that a NaN would fail too.
    if (!(v > 0.0f)) r.Fail(name, "must be above 0");
    return v;
}
// The range holds for each of the three components.
engine::Vector3 Rotation(const RecordReader& r, std::string_view name) {
    return r.Vector3(name, -kAngle, kAngle);
}

// The names in quotes must match the file's fields exactly. A new setting needs both a line here
// and a value in the file, since missing and unknown fields are errors.
ChaseCameraSettings ReadChase(const RecordReader& r) {
    ChaseCameraSettings c;
    c.Acceleration = AboveZero(r, "Acceleration");
    c.MaxVelocity = AboveZero(r, "MaxVelocity");
    c.IntroAcceleration = AboveZero(r, "IntroAcceleration");
    c.IntroVelocity = AboveZero(r, "IntroVelocity");
    c.SpawnAcceleration = AboveZero(r, "SpawnAcceleration");
    c.SpawnVelocity = AboveZero(r, "SpawnVelocity");
    c.GameOverAcceleration = AboveZero(r, "GameOverAcceleration");
    c.GameOverVelocity = AboveZero(r, "GameOverVelocity");
    c.ChaseLimit = Positive(r, "ChaseLimit");
    // May be negative, as may the other values read with Any.
    c.MinCharacterHeight = Any(r, "MinCharacterHeight");
    c.MinPosition = r.Vector3("MinPosition", -kPlace, kPlace);
    c.MinSpeedOffset = r.Vector3("MinSpeedOffset", -kPlace, kPlace);
    c.MaxSpeedOffset = r.Vector3("MaxSpeedOffset", -kPlace, kPlace);
    c.MinHeightOffset = r.Vector3("MinHeightOffset", -kPlace, kPlace);
    c.MaxHeightOffset = r.Vector3("MaxHeightOffset", -kPlace, kPlace);
    c.MinHeightRotationOffset = Rotation(r, "MinHeightRotationOffset");
    c.MaxHeightRotationOffset = Rotation(r, "MaxHeightRotationOffset");
    c.MinHeight = Any(r, "MinHeight");
    // Read after MinHeight because the check below compares the two. Equal heights are refused as
    // well: 5 and 5 would leave a span of 0.
    c.MaxHeight = Any(r, "MaxHeight");
    // The height interpolations divide by this span.
    if (!(c.MaxHeight > c.MinHeight)) r.Fail("MaxHeight", "must be above MinHeight");
    c.DragOffset = r.Vector3("DragOffset", -kPlace, kPlace);
    c.DragOffsetVelocity = Positive(r, "DragOffsetVelocity");
    c.DragCancelVelocity = Positive(r, "DragCancelVelocity");
    c.Deadzone = Any(r, "Deadzone");
    c.Lookahead = r.Vector3("Lookahead", -kPlace, kPlace);
    c.StartTarget = r.Vector3("StartTarget", -kPlace, kPlace);
    c.SpawnTarget = r.Vector3("SpawnTarget", -kPlace, kPlace);
    c.GameOverTarget = r.Vector3("GameOverTarget", -kPlace, kPlace);
    c.MilestonePositionOffset = r.Vector3("MilestonePositionOffset", -kPlace, kPlace);
    c.OffsetVelocity = Positive(r, "OffsetVelocity");
    return c;
}

}  // namespace

// Keeps the order of the file. The sizes are checked as whole pixels and then stored as floats,
// which hold integers of this size exactly.
std::vector<engine::Vector2> ReadResolutions(const RecordReader& r, std::string_view field) {
    std::vector<engine::Vector2> list;
    for (const RecordReader& e : r.Array(field))
        list.push_back({static_cast<float>(e.Int("Width", kMinPixels, kMaxPixels)),
                        static_cast<float>(e.Int("Height", kMinPixels, kMaxPixels))});
    // An empty array passes the loop without error, so it has to be caught here.
    if (list.empty()) r.Fail(field, "must list at least one resolution");
    return list;
}

// Each callback fills its own part of d by reference. An error in one of the files leaves by
// exception, so a half-filled record is never returned.
CameraData LoadCameraData(const std::filesystem::path& folder) {
    CameraData d;
    engine::DataFile::Read(folder, "ChaseCamera",
                           [&](engine::DataFile& f) { d.Chase = ReadChase(f.Record()); });
    engine::DataFile::Read(folder, "MainCameraController", [&](engine::DataFile& f) {
        d.Resolutions = ReadResolutions(f.Record(), "Resolutions");
    });
    // Uses the same limit as the chase camera's positions, 1000 either way on each axis.
    engine::DataFile::Read(folder, "AspectRatioCameraController", [&](engine::DataFile& f) {
        d.NarrowAspectOffset = f.Record().Vector3("NarrowAspectOffset", -kPlace, kPlace);
    });
    return d;
}

}  // namespace game
