#include "engine/render/ParticleSystem.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <numbers>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
}

void ParticleSystem::EmissionModule::SetBursts(const ParticleBurst* bursts, int count) {
    BurstCount = std::clamp(count, 0, kMaxBursts);
    for (int i = 0; i < BurstCount; ++i) Bursts[i] = bursts[i];
}

void ParticleSystem::EmissionModule::SetBurst(int index, const ParticleBurst& burst) {
    if (index < 0 || index >= kMaxBursts) return;
    Bursts[index] = burst;
    BurstCount = std::max(BurstCount, index + 1);
}

ParticleSystem::ParticleSystem(int maxParticles) : _mesh(std::make_shared<Mesh>("particles")) {
    _mesh->MarkDynamic();
    SetMaxParticles(maxParticles);
    auto material = Material::Create(&Shader::Particles(), "Particles");
    material->SetTransparent(true);
    material->SetDoubleSided(true);
    material->SetDepthWrite(false);
    SetSharedMaterial(std::move(material));
}

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::SetMaxParticles(int count) {
    _max = std::max(1, count);
    _count = 0;
    // Reserved once here, so that emitting and filling the mesh each frame allocate nothing; only
    // the slots particles have used become resident.
    const auto renew = [n = static_cast<std::size_t>(_max)](auto& v) {
        std::remove_reference_t<decltype(v)>().swap(v);
        v.reserve(n);
    };
    renew(_particles);
    _mesh->Clear();
    _mesh->ReservePoints(_max);
}

void ParticleSystem::OnCreate() {
    Renderable::OnCreate();
    // Each system gets its own well-mixed seed, so neighbouring systems do not repeat each other;
    // it depends only on the creation order, so a seeded run looks the same every time.
    static std::uint32_t systems = 0;
    std::uint32_t z = (++systems) * 0x9E3779B9u;
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    z ^= z >> 16;
    _rng = z ? z : 0x9E3779B9u;
    if (Main.PlayOnAwake) Play();
}

void ParticleSystem::OnUpdate() {
    Simulate(engine::Time::DeltaTime());
}

float ParticleSystem::NextRandom() {
    // xorshift32: particles keep their own stream so the game's seeded source is not disturbed.
    _rng ^= _rng << 13;
    _rng ^= _rng >> 17;
    _rng ^= _rng << 5;
    return static_cast<float>(_rng >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Play() {
    if (_playing && _emitting) return;
    _playing = true;
    _emitting = true;
    _time = 0.0f;
    _emitAccumulator = 0.0f;
}

void ParticleSystem::Stop(bool clear) {
    _emitting = false;
    _playing = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    _count = 0;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) SpawnOne();
}

void ParticleSystem::SpawnOne() {
    if (_count >= _max) return;
    if (static_cast<std::size_t>(_count) == _particles.size()) _particles.emplace_back();
    Particle& p = _particles[static_cast<std::size_t>(_count++)];
    Vector3 pos{}, dir{0, 1, 0};
    const float twoPi = 2.0f * std::numbers::pi_v<float>;
    switch (Shape.Shape) {
        case ParticleShape::Point:
            break;
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere: {
            float u = NextRandom() * 2.0f - 1.0f, a = NextRandom() * twoPi;
            float s = std::sqrt(std::max(0.0f, 1.0f - u * u));
            dir = {s * std::cos(a), u, s * std::sin(a)};
            if (Shape.Shape == ParticleShape::Hemisphere) dir.y = std::fabs(dir.y);
            pos = dir * (Shape.Radius * NextRandom());
            break;
        }
        case ParticleShape::Cone: {
            float a = NextRandom() * twoPi, r = std::sqrt(NextRandom());
            float spread = std::tan(Shape.Angle * std::numbers::pi_v<float> / 180.0f);
            Vector3 radial{std::cos(a) * r, 0.0f, std::sin(a) * r};
            pos = radial * Shape.Radius;
            dir = (Vector3{0, 1, 0} + radial * spread).Normalized();
            break;
        }
        case ParticleShape::Circle: {
            float a = NextRandom() * twoPi;
            dir = {std::cos(a), 0.0f, std::sin(a)};
            pos = dir * Shape.Radius;
            break;
        }
        case ParticleShape::Box:
            pos = {(NextRandom() - 0.5f) * Shape.BoxSize.x, (NextRandom() - 0.5f) * Shape.BoxSize.y,
                   (NextRandom() - 0.5f) * Shape.BoxSize.z};
            break;
    }
    Vector3 velocity = dir * Main.StartSpeed.Evaluate(NextRandom());
    if (Main.WorldSpace && Created()) {
        const Transform& t = transform();
        pos = t.TransformPoint(pos);
        velocity = t.Rotation() * velocity;
    }
    p.position = pos;
    p.velocity = velocity;
    p.color = Main.RandomBetweenColors
                  ? Color::Lerp(Main.StartColor, Main.StartColor2, NextRandom())
                  : Main.StartColor;
    p.size = Main.StartSize.Evaluate(NextRandom());
    p.age = 0.0f;
    p.lifetime = std::max(0.001f, Main.StartLifetime.Evaluate(NextRandom()));
    for (float& t : p.velocityT) t = NextRandom();
}

void ParticleSystem::EmitBursts(float from, float to) {
    const float d = Main.Duration > 0.0f ? Main.Duration : 1.0f;
    for (int b = 0; b < Emission.BurstCount; ++b) {
        const ParticleBurst& burst = Emission.Bursts[b];
        int firstCycle = Main.Loop ? static_cast<int>(std::floor(from / d)) : 0;
        int lastCycle = Main.Loop ? static_cast<int>(std::floor(to / d)) : 0;
        for (int c = firstCycle; c <= lastCycle; ++c)
            for (int k = 0; k < std::max(1, burst.Cycles); ++k) {
                float at = static_cast<float>(c) * d + burst.Time +
                           static_cast<float>(k) * burst.RepeatInterval;
                if (at >= from && at < to) {
                    int lo = std::min(burst.MinCount, burst.MaxCount),
                        hi = std::max(burst.MinCount, burst.MaxCount);
                    int n = lo + static_cast<int>(NextRandom() * static_cast<float>(hi - lo + 1));
                    Emit(std::min(n, hi));
                }
            }
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0.0f) dt = 0.0f;
    // Age and move what is alive first, so particles born this step start at age 0.
    const float fall = -kGravity * Main.GravityModifier * dt;
    // The extra velocity per axis as base + span * t, without a branch per particle.
    const bool extra = VelocityOverLifetime.Enabled;
    const MinMaxCurve* curves[3] = {&VelocityOverLifetime.X, &VelocityOverLifetime.Y,
                                    &VelocityOverLifetime.Z};
    float base[3], span[3];
    for (int k = 0; k < 3; ++k) {
        const MinMaxCurve& c = *curves[k];
        base[k] = c.TwoConstants ? c.ConstantMin : c.ConstantMax;
        span[k] = c.TwoConstants ? c.ConstantMax - c.ConstantMin : 0.0f;
    }
    // The loop works on locals: stores to the particles cannot then make the compiler reload the
    // system's fields for every particle.
    Particle* const particles = _particles.data();
    int count = _count;
    for (int i = 0; i < count;) {
        Particle& p = particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = particles[--count];
            continue;
        }
        p.velocity.y += fall;
        Vector3 v = p.velocity;
        if (extra)
            v += Vector3{base[0] + span[0] * p.velocityT[0], base[1] + span[1] * p.velocityT[1],
                         base[2] + span[2] * p.velocityT[2]};
        p.position += v * dt;
        ++i;
    }
    _count = count;
    if (!_playing) return;
    float prev = _time - Main.StartDelay;
    _time += dt;
    float now = _time - Main.StartDelay;
    if (_emitting && now > 0.0f) {
        float from = std::max(prev, 0.0f);
        float to = now;
        bool ends = !Main.Loop && to >= Main.Duration;
        if (ends) to = Main.Duration;
        if (Emission.Enabled && to > from) {
            _emitAccumulator += Emission.RateOverTime * (to - from);
            int n = static_cast<int>(_emitAccumulator);
            _emitAccumulator -= static_cast<float>(n);
            Emit(n);
            EmitBursts(from, ends ? to + 1e-4f : to);
        }
        if (ends) _emitting = false;
    }
    if (!_emitting && _count == 0) _playing = false;
}

Bounds ParticleSystem::GetBounds() const {
    if (_count == 0 || !Created())
        return Bounds(Created() ? transform().Position() : Vector3{}, Vector3{});
    // The corners are kept apart and the box made once, not re-centred on every particle. A
    // particle's position and the float after it are taken as four lanes, so that one compare
    // per corner covers all three axes (the fourth lane is ignored); each lane keeps std::min's
    // and std::max's choice.
    using Lanes = float __attribute__((vector_size(16)));
    static_assert(offsetof(Particle, position) == 0 && sizeof(Particle) >= sizeof(Lanes));
    const auto lanesOf = [](const Particle& particle) {
        Lanes l;
        std::memcpy(&l, &particle, sizeof l);
        return l;
    };
    Lanes lo = lanesOf(_particles[0]), hi = lo;
    for (int i = 1; i < _count; ++i) {
        const Lanes p = lanesOf(_particles[static_cast<std::size_t>(i)]);
        lo = p < lo ? p : lo;
        hi = hi < p ? p : hi;
    }
    Bounds b;
    b.SetMinMax({lo[0], lo[1], lo[2]}, {hi[0], hi[1], hi[2]});
    if (!Main.WorldSpace) b = b.Transformed(transform().LocalToWorldMatrix());
    return b;
}

int ParticleSystem::BuildPoints() {
    const bool local = !Main.WorldSpace;
    const auto n = static_cast<std::size_t>(_count);
    std::vector<Vector3>& positions = _mesh->EditVertices();
    std::vector<Color>& colors = _mesh->EditColors();
    std::vector<Vector2>& sizes = _mesh->EditUVs();
    positions.resize(n);
    colors.resize(n);
    sizes.resize(n);
    Matrix4 toWorld = local ? transform().LocalToWorldMatrix() : Matrix4::Identity();
    for (int i = 0; i < _count; ++i) {
        const Particle& p = _particles[static_cast<std::size_t>(i)];
        float t = p.age / p.lifetime;
        float size = p.size * (SizeOverLifetime.Enabled
                                   ? SizeOverLifetime.Start +
                                         (SizeOverLifetime.End - SizeOverLifetime.Start) * t
                                   : 1.0f);
        Color c = p.color;
        if (ColorOverLifetime.Enabled) {
            Color k = Color::Lerp(ColorOverLifetime.Start, ColorOverLifetime.End, t);
            c = {c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a};
        }
        const std::size_t v = static_cast<std::size_t>(i);
        positions[v] = local ? toWorld.MultiplyPoint(p.position) : p.position;
        colors[v] = c;
        sizes[v] = {size, 0.0f};
    }
    return _count;
}

int ParticleSystem::Draw(const DrawContext& context, int) {
    const int count = BuildPoints();
    if (count <= 0 || !_mesh->BindForDraw()) return 0;
    if (context.uniforms && context.uniforms->pointScale >= 0) {
        // Pixels per world unit at clip depth 1: the projection's vertical scale (the camera's up
        // axis projects onto it alone) times half the viewport height.
        GLint viewport[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, viewport);
        const float scale = std::fabs(context.viewProjection.MultiplyVector(context.cameraUp).y);
        glUniform1f(context.uniforms->pointScale, scale * 0.5f * static_cast<float>(viewport[3]));
    }
    // Core GL lets the vertex shader set the point size only when asked; ES always does.
    if (!Shader::TargetEs()) glEnable(GL_PROGRAM_POINT_SIZE);
    glDrawArrays(GL_POINTS, 0, count);
    // The renderer counts primitives in triangles; a point stands in for the two of a quad.
    return count * 2;
}

}  // namespace engine
