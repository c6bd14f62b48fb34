/*
 * Strikes bolts at random intervals while enabled. The Strike routine counts the time and calls
 * BuildBolt, which chains pooled arcs downwards, plays thunder and starts Fade; Fade dims the bolt
 * and returns its arcs. All arcs of a bolt share ArcMaterial, so one colour change fades them
 * together.
 */
#include "game/weather/Lightning.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "game/audio/Sound.h"
#include "game/framework/ComponentManager.h"
#include "game/framework/Constants.h"
#include "game/framework/PoolableKeyFactory.h"
#include "game/weather/LightningArc.h"

namespace game {

Lightning::Lightning() {
    Arcs.reserve(ArcCapacity);
}

void Lightning::OnFirstFrame() {
    if (!ArcMaterial) TakeArcMaterial();
}

void Lightning::TakeArcMaterial() {
    // Runs from the first frame or from the first bolt, whichever comes earlier. Without a manager
    // it leaves ArcMaterial null, so the next bolt tries again.
    _arcKey = PoolableKeyFactory::Get(LightningArcKey);
    _hasSound = !SoundKey.empty();
    if (_hasSound) _soundKey = PoolableKeyFactory::Get(SoundKey);
    if (!ComponentManager::Instance) return;
    // One arc is borrowed just to copy its material, so that fading a bolt does not touch the
    // material the pool's arcs share.
    auto* arc = ComponentManager::Instance->GetPooledComponent<LightningArc>(_arcKey);
    if (arc->Renderer && arc->Renderer->SharedMaterial())
        ArcMaterial = engine::Material::CopyOf(*arc->Renderer->SharedMaterial());
    arc->Deactivate();
    // A whole bolt's worth of segments hung under the object once, so that its list of children
    // already has room for the longest bolt when storms begin.
    for (int i = 0; i < ArcCapacity; ++i) {
        Arcs.push_back(ComponentManager::Instance->GetPooledComponent<LightningArc>(_arcKey));
        Arcs.back()->transform().SetParent(&transform(), false);
    }
    ReturnArcs();
}

void Lightning::SetEnabled(bool enabled) {
    // Only the strike loop stops; a bolt already in the sky finishes its fade and returns its
    // arcs.
    if (!enabled) {
        StopRoutine(_strike);
        _strike = {};
        return;
    }
    // Enabling twice must not start a second loop beside the first.
    if (!StrikeRunning()) _strike = StartRoutine(Strike());
}

bool Lightning::StrikeRunning() const {
    return !_strike.IsNull() && IsRunning(_strike);
}

bool Lightning::Fading() const {
    return !_fade.IsNull() && IsRunning(_fade);
}

engine::Routine Lightning::Strike() {
    float elapsed = 0.0f;
    float next = engine::Random::Range(MinStrikeInterval, MaxStrikeInterval);
    for (;;) {
        // Time is counted in half seconds, so a strike comes at the first half-second step that
        // reaches the interval: 1.3 strikes after 1.5. Intervals must be above zero, since this
        // inner loop does not wait.
        while (elapsed >= next) {
            BuildBolt();
            elapsed = 0.0f;
            next = engine::Random::Range(MinStrikeInterval, MaxStrikeInterval);
        }
        elapsed += 0.5f;
        co_await Wait::Half;
    }
}

void Lightning::BuildBolt() {
    if (!ArcMaterial) TakeArcMaterial();
    if (!ComponentManager::Instance) return;
    // A bolt still fading when the next one strikes goes first, so the two never share a fade.
    if (Fading()) {
        StopRoutine(_fade);
        ReturnArcs();
    }
    engine::Transform& t = transform();
    engine::Vector3 local = t.LocalPosition();
    local.x = engine::Random::Range(MinX, MaxX);
    t.SetLocalPosition(local);
    const engine::Quaternion rotation =
        engine::Quaternion::Euler(0.0f, 0.0f, engine::Random::Range(-MaxAngle, MaxAngle));
    t.SetLocalRotation(rotation);
    // The previous fade left the shared material dim, so it is made opaque again.
    SetArcAlpha(1.0f);

    // The tip is where the next arc begins, in this object's own space; the rotation turns it to
    // compare its height with EndHeight. The capacity also ends the bolt, so the list never
    // outgrows its reserve.
    engine::Vector3 tip{};
    while (local.y + (rotation * tip).y > EndHeight &&
           static_cast<int>(Arcs.size()) < ArcCapacity) {
        auto* arc = ComponentManager::Instance->GetPooledComponent<LightningArc>(_arcKey);
        Arcs.push_back(arc);
        if (arc->Renderer) arc->Renderer->SetSharedMaterial(ArcMaterial);
        const float s = engine::Random::Range(MinArcScale, MaxArcScale);
        const engine::Quaternion r =
            engine::Quaternion::Euler(0.0f, 0.0f, engine::Random::Range(-MaxAngle, MaxAngle));
        const engine::Vector3 d = (r * engine::Vector3{0.0f, 1.0f, 0.0f}) * (s * ArcLengthPerScale);
        engine::Transform& a = arc->transform();
        a.SetParent(&t, false);
        // An arc is placed by its centre, half its length below the tip. With upright arcs of
        // length 4 and then 2, the centres lie at -2 and -5 and the tip moves to -4 and then -6.
        a.SetLocalPosition(tip - d * 0.5f);
        engine::Vector3 scale = a.LocalScale();
        scale.y = s;
        a.SetLocalScale(scale);
        a.SetLocalRotation(r);
        tip = tip - d;
    }

    if (!ThunderSounds.empty() && _hasSound) {
        auto* sound = ComponentManager::Instance->GetPooledComponent<Sound>(_soundKey);
        if (engine::AudioSource* source = sound->Audio())
            source->SetOutputAudioMixerGroup(AudioGroup);
        sound->transform().SetLocalPosition(local);
        const int pick = engine::Random::Range(0, static_cast<int>(ThunderSounds.size()));
        sound->Play(ThunderSounds[static_cast<std::size_t>(pick)], 0.0f);
    }
    _fade = StartRoutine(Fade());
}

engine::Routine Lightning::Fade() {
    float elapsed = 0.0f;
    // A duration of zero skips the loop, and with it the division, and returns the arcs at once.
    while (elapsed < ArcDuration) {
        SetArcAlpha(1.0f - elapsed / ArcDuration);
        co_await engine::Yield::NextFrame();
        elapsed += engine::Time::DeltaTime();
    }
    ReturnArcs();
}

void Lightning::SetArcAlpha(float alpha) {
    if (!ArcMaterial) return;
    engine::Color c = ArcMaterial->GetColor("_Color");
    c.a = alpha;
    ArcMaterial->SetColor("_Color", c);
}

void Lightning::ReturnArcs() {
    for (LightningArc* arc : Arcs) arc->Deactivate();
    // Clearing keeps the reserved room, and BuildBolt counts on starting from an empty list.
    Arcs.clear();
}

}  // namespace game
