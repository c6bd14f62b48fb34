/*
 * Turns data records into animator controllers. ReadController works in the order of dependence:
 * parameters and clips come first, then the states that name them, then the default state and
 * transitions that name states. Names are resolved to indices or clip pointers on the way, and a
 * name that cannot be resolved fails on the record and field that used it. Load applies this to
 * each record of a data file.
 */
#include "engine/anim/AnimationData.h"

#include <map>
#include <stdexcept>

#include "engine/data/DataFile.h"
#include "engine/data/RecordReader.h"

namespace engine {

namespace {

// Upper bound for both clip lengths and transition durations.
constexpr float kMaxSeconds = 3600.0f;
constexpr float kBig = 1e6f;

// The cast takes the position in this list as the enum value, so the names must stay in the order
// of the Ease enumerators.
Ease ReadEase(const RecordReader& r) {
    if (!r.Has("Ease")) return Ease::Linear;
    return static_cast<Ease>(
        r.Choice("Ease", {"Linear", "EaseIn", "EaseOut", "EaseInOut", "Constant"}));
}

// Entries that repeat a path and property (and name, for Float) add their keys to one track, since
// AddKey merges them.
std::shared_ptr<AnimationClip> ReadClip(const RecordReader& r) {
    auto clip = std::make_shared<AnimationClip>(
        r.String("Name"), r.Float("Length", 0.0f, kMaxSeconds), r.OptionalBool("Loop", false));
    if (r.Has("Tracks"))
        for (const RecordReader& t : r.Array("Tracks")) {
            const std::string path = t.String("Path");
            const std::size_t property =
                t.Choice("Property", {"Position", "Rotation", "Scale", "Float"});
            // Only Float tracks carry a name; the others keep it empty.
            const std::string name = property == 3 ? t.String("Name") : std::string();
            const auto keys = t.Array("Keys");
            // Tracks come into being only when a key is added, so without this check an entry with
            // no keys would vanish silently.
            if (keys.empty()) t.Fail("Keys", "a track needs at least one key");
            for (const RecordReader& k : keys) {
                const float time = k.Float("Time", 0.0f, clip->Length());
                const Ease ease = ReadEase(k);
                switch (property) {
                    case 0:
                        clip->AddPositionKey(path, time, k.Vector3("Value", -kBig, kBig), ease);
                        break;
                    case 1:
                        clip->AddRotationKey(path, time, k.Vector3("Value", -kBig, kBig), ease);
                        break;
                    case 2:
                        clip->AddScaleKey(path, time, k.Vector3("Value", -kBig, kBig), ease);
                        break;
                    default:
                        clip->AddFloatKey(path, name, time, k.Float("Value", -kBig, kBig), ease);
                        break;
                }
            }
        }
    if (r.Has("Events"))
        for (const RecordReader& e : r.Array("Events")) {
            const float time = e.Float("Time", 0.0f, clip->Length());
            const std::string function = e.String("Function");
            if (function.empty()) e.Fail("Function", "must name a method");
            clip->AddEvent(time, function);
        }
    return clip;
}

}  // namespace

std::shared_ptr<AnimatorController> AnimationData::ReadController(const RecordReader& record) {
    auto c = std::make_shared<AnimatorController>();
    // The controller's own checks (duplicate names, conditions that do not fit) become data errors.
    auto guard = [](const RecordReader& r, std::string_view field, auto&& build) {
        // Only these two exception types become a failure of the given field; others pass through
        // unchanged.
        try {
            build();
        } catch (const std::invalid_argument& e) {
            r.Fail(field, e.what());
        } catch (const std::out_of_range& e) {
            r.Fail(field, e.what());
        }
    };

    if (record.Has("Parameters"))
        for (const RecordReader& p : record.Array("Parameters")) {
            const std::string name = p.String("Name");
            const std::size_t type = p.Choice("Type", {"Float", "Bool", "Trigger"});
            guard(p, "Name", [&] {
                if (type == 0)
                    c->AddFloat(name, p.OptionalFloat("Default", 0.0f, -kBig, kBig));
                else if (type == 1)
                    c->AddBool(name, p.OptionalBool("Default", false));
                else
                    c->AddTrigger(name);
            });
        }

    // The map is the only owner of a clip until a state uses it, so a clip that no state names is
    // dropped when reading ends.
    std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>> clips;
    if (record.Has("Clips"))
        for (const RecordReader& r : record.Array("Clips")) {
            auto clip = ReadClip(r);
            // emplace leaves an existing entry alone and returns false in second, which is how a
            // repeated name shows up.
            if (!clips.emplace(clip->Name(), clip).second)
                r.Fail("Name", "clip '" + clip->Name() + "' is defined twice");
        }
    auto clipNamed = [&](const RecordReader& r,
                         std::string_view field) -> std::shared_ptr<AnimationClip> {
        const std::string name = r.String(field);
        auto it = clips.find(name);
        if (it == clips.end()) r.Fail(field, "no clip named '" + name + "'");
        return it->second;
    };

    const auto states = record.Array("States");
    if (states.empty()) record.Fail("States", "a controller needs at least one state");
    for (const RecordReader& s : states) {
        const std::string name = s.String("Name");
        // Checked here because AddState below runs outside guard, so a repeated name has to be
        // caught as a data error first.
        if (c->FindState(name) >= 0) s.Fail("Name", "state '" + name + "' is defined twice");
        int index = -1;
        if (s.Has("BlendParameter")) {
            std::vector<BlendMotion> motions;
            for (const RecordReader& m : s.Array("Motions"))
                motions.push_back({clipNamed(m, "Clip"), m.Float("Threshold", -kBig, kBig)});
            if (motions.empty()) s.Fail("Motions", "a blend state needs at least one motion");
            guard(s, "BlendParameter",
                  [&] { index = c->AddBlendState(name, s.String("BlendParameter"), motions); });
        } else {
            // A state may have no clip. It then moves nothing, and Animator counts its length as
            // one second.
            std::shared_ptr<AnimationClip> clip;
            if (s.Has("Clip")) clip = clipNamed(s, "Clip");
            index = c->AddState(name, clip, s.OptionalFloat("Speed", 1.0f, 0.0f, kBig));
        }
        // Applies to both kinds of state. At run time the parameter's value multiplies the state's
        // own speed.
        if (s.Has("SpeedParameter"))
            guard(s, "SpeedParameter",
                  [&] { c->SetStateSpeedParameter(index, s.String("SpeedParameter")); });
    }
    if (record.Has("DefaultState")) {
        const std::string name = record.String("DefaultState");
        const int index = c->FindState(name);
        if (index < 0) record.Fail("DefaultState", "no state named '" + name + "'");
        c->SetDefaultState(index);
    }

    if (record.Has("Transitions"))
        for (const RecordReader& t : record.Array("Transitions")) {
            const std::string from = t.String("From");
            const std::string to = t.String("To");
            const int toIndex = c->FindState(to);
            if (toIndex < 0) t.Fail("To", "no state named '" + to + "'");
            // "Any" is tested before the state names, so a state that is itself called "Any"
            // cannot be chosen as a source here, though "To" can still name it.
            const int fromIndex = from == "Any" ? AnimatorTransition::AnyState : c->FindState(from);
            if (from != "Any" && fromIndex < 0)
                t.Fail("From", "no state named '" + from + "' (or \"Any\")");
            auto b = fromIndex == AnimatorTransition::AnyState
                         ? c->AddAnyStateTransition(toIndex)
                         : c->AddTransition(fromIndex, toIndex);
            if (t.Has("Conditions"))
                for (const RecordReader& k : t.Array("Conditions")) {
                    const std::string parameter = k.String("Parameter");
                    const std::size_t mode = k.Choice("Mode", {"If", "IfNot", "Greater", "Less"});
                    // Modes 2 and 3 are Greater and Less, the two that compare with a number; for
                    // the others the field is not read.
                    const float threshold = mode >= 2 ? k.Float("Threshold", -kBig, kBig) : 0.0f;
                    // The builder rejects a condition that does not suit its parameter, and guard
                    // reports that on "Parameter".
                    guard(k, "Parameter", [&] {
                        if (mode == 0)
                            b.When(parameter);
                        else if (mode == 1)
                            b.WhenNot(parameter);
                        else if (mode == 2)
                            b.Greater(parameter, threshold);
                        else
                            b.Less(parameter, threshold);
                    });
                }
            // Measured in lengths of the source state: 1 is one full pass, 2.5 is two and a half
            // loops. If the field is absent, the transition gets no exit time; zero would be a
            // different setting.
            if (t.Has("ExitTime")) b.ExitTime(t.Float("ExitTime", 0.0f, kBig));
            b.Duration(t.OptionalFloat("Duration", 0.0f, 0.0f, kMaxSeconds));
            // Animator looks at this flag only for transitions from any state, so it is read only
            // for those.
            if (fromIndex == AnimatorTransition::AnyState)
                b.ToSelf(t.OptionalBool("CanTransitionToSelf", false));
        }
    return c;
}

std::vector<std::pair<std::string, std::shared_ptr<AnimatorController>>> AnimationData::Load(
    const std::filesystem::path& dataDir, std::string_view kind) {
    return DataFile::Read(dataDir, kind, [](DataFile& file) {
        std::vector<std::pair<std::string, std::shared_ptr<AnimatorController>>> out;
        for (const RecordReader& r : file.Records())
            out.emplace_back(r.RecordName(), ReadController(r));
        return out;
    });
}

}  // namespace engine
