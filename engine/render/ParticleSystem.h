// A CPU particle system with a fixed capacity, drawn as round camera-facing points in one draw
// call.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Renderable.h"

namespace engine {

class Mesh;

// A value that is either one constant or uniform between two constants (per particle).
struct MinMaxCurve {
    float ConstantMin = 0.0f;
    float ConstantMax = 0.0f;
    bool TwoConstants = false;

    constexpr MinMaxCurve() = default;
    constexpr MinMaxCurve(float constant) : ConstantMin(constant), ConstantMax(constant) {}
    constexpr MinMaxCurve(float min, float max)
        : ConstantMin(min), ConstantMax(max), TwoConstants(true) {}
    constexpr float Constant() const { return ConstantMax; }
    // t in [0, 1]: where between the two constants this particle lies.
    constexpr float Evaluate(float t) const {
        return TwoConstants ? ConstantMin + (ConstantMax - ConstantMin) * t : ConstantMax;
    }
};

struct ParticleBurst {
    float Time = 0.0f;  // seconds into the play
    int MinCount = 10;
    int MaxCount = 10;  // the count is uniform in [MinCount, MaxCount]
    int Cycles = 1;
    float RepeatInterval = 0.01f;
};

// Circle: on the rim of a flat ring in the local x-z plane, moving outwards along it (ripples).
enum class ParticleShape { Point, Sphere, Hemisphere, Cone, Box, Circle };

class ParticleSystem : public Renderable {
public:
    static constexpr int kMaxBursts = 4;

    struct MainModule {
        float Duration = 1.0f;
        bool Loop = true;
        float StartDelay = 0.0f;
        MinMaxCurve StartLifetime{1.0f};
        MinMaxCurve StartSpeed{2.0f};
        MinMaxCurve StartSize{0.2f};
        Color StartColor = Color::White();
        // With RandomBetweenColors each particle starts between StartColor and StartColor2.
        Color StartColor2 = Color::White();
        bool RandomBetweenColors = false;
        float GravityModifier = 0.0f;  // times 9.81 units/s^2 downwards
        bool PlayOnAwake = true;
        bool WorldSpace = true;  // particles stay where they were emitted when the object moves
    } Main;

    struct EmissionModule {
        bool Enabled = true;
        float RateOverTime = 10.0f;  // particles per second
        ParticleBurst Bursts[kMaxBursts]{};
        int BurstCount = 0;
        void SetBursts(const ParticleBurst* bursts, int count);
        void SetBurst(int index, const ParticleBurst& burst);
        const ParticleBurst& GetBurst(int index) const { return Bursts[index]; }
    } Emission;

    struct ShapeModule {
        ParticleShape Shape = ParticleShape::Cone;
        float Radius = 0.1f;
        float Angle = 25.0f;  // cone half angle, degrees; the cone opens along the local up axis
        Vector3 BoxSize{1.0f, 1.0f, 1.0f};
    } Shape;

    struct VelocityOverLifetimeModule {
        bool Enabled = false;
        MinMaxCurve X, Y, Z;  // units per second, added to the particle's own velocity
    } VelocityOverLifetime;

    struct ColorOverLifetimeModule {
        bool Enabled = false;
        Color Start = Color::White();
        Color End = Color(1, 1, 1, 0);  // multiplies the start colour, blended over the lifetime
    } ColorOverLifetime;

    struct SizeOverLifetimeModule {
        bool Enabled = false;
        float Start = 1.0f;
        float End = 0.0f;  // multipliers of the start size
    } SizeOverLifetime;

    explicit ParticleSystem(int maxParticles = 256);
    ~ParticleSystem() override;

    // Capacity; changing it clears the particles (set it while building the object).
    int MaxParticles() const { return _max; }
    void SetMaxParticles(int count);

    void Play();
    // Stops emitting; particles alive finish their lives unless clear is set.
    void Stop(bool clear = false);
    void Clear();
    // Emits count particles now (playing or not).
    void Emit(int count);
    // Advances the simulation (the component does this every frame with the scaled frame time).
    void Simulate(float dt);

    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const { return _playing && _emitting; }
    // Playing, or particles still alive.
    bool IsAlive() const { return _playing || _count > 0; }
    int ParticleCount() const { return _count; }
    // Seconds since Play.
    float Time() const { return _time; }

    void OnCreate() override;
    void OnUpdate() override;

    Bounds GetBounds() const override;
    int DrawCount() const override { return _count > 0 && !_materials.empty() ? 1 : 0; }
    int Draw(const DrawContext& context, int slot) override;

    // Renderer use: fills the point mesh, one vertex per live particle (world position, colour,
    // diameter in the first texture coordinate); returns the number of points to draw.
    int BuildPoints();
    const Mesh& PointMesh() const { return *_mesh; }

private:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        Color color;
        float size;
        float age;
        float lifetime;
        float velocityT[3];
    };
    float NextRandom();
    void SpawnOne();
    void EmitBursts(float from, float to);

    std::vector<Particle> _particles;
    int _max = 0;
    int _count = 0;
    bool _playing = false;
    bool _emitting = false;
    float _time = 0.0f;
    float _emitAccumulator = 0.0f;
    std::uint32_t _rng = 0x9E3779B9u;
    // The points are built straight into the mesh's streams.
    std::shared_ptr<Mesh> _mesh;
};

}  // namespace engine
