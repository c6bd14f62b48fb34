/*
 * Turns fired events and the state of the running game into JSON lines in one file. OnFire writes
 * a line for each event it is given, while EndFrame writes a sample when enough game time has
 * passed; both return at once when no file is open. They build their text in the shared _line,
 * which each clears first, and pass it on through Write. The first write error is kept in _error,
 * which outlives Close, so Failed and Fault can still be asked afterwards; a new Open resets it.
 */
#include "app/Trace.h"

#include <cerrno>
#include <cstring>
#include <variant>

#include "engine/core/GameObject.h"
#include "engine/core/OutputPath.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/creatures/Collectable.h"
#include "game/creatures/Collidable.h"
#include "game/framework/EventManager.h"
#include "game/framework/Events.h"
#include "game/ghost/Ghost.h"
#include "game/hazards/Whale.h"
#include "game/localization/Localization.h"
#include "game/player/Raft.h"
#include "game/social/GhostData.h"
#include "game/tutorial/TutorialOverlay.h"
#include "game/world/MilestoneAsset.h"
#include "game/world/WorldManager.h"

bool Trace::Open(const std::string& path, std::string& error) {
    _path = path;
    _error = 0;
    _file = std::fopen(path.c_str(), "w");
    if (!_file) {
        // _error is still 0 here, so Fault gives only the part that names the file, and the reason
        // is added from errno.
        error = Fault() + std::strerror(errno);
        return false;
    }
    // With the next sample due at 0, the first EndFrame after opening writes one.
    _nextSample = 0.0;
    return true;
}

// A second call does nothing, so the destructor can follow an explicit Close.
void Trace::Close() {
    if (!_file) return;
    // fclose flushes what is still buffered, so a full disk may show only here. Clearing errno
    // first keeps an older, unrelated value from being reported as the reason; EIO is used when
    // the system gives none.
    errno = 0;
    if (std::fclose(_file) != 0 && _error == 0) _error = errno ? errno : EIO;
    _file = nullptr;
}

std::string Trace::Fault() const {
    std::string line = "--trace: cannot write " + engine::OutputPath::Shown(_path) + ": ";
    if (_error) line += std::strerror(_error);
    return line;
}

// The stream's error flag stays set once a write has failed, so the check also catches a failure
// from an earlier line. Testing _error first keeps the first reason from being replaced by a later
// one.
void Trace::Write() {
    _line.WriteLine(_file);
    if (_error == 0 && std::ferror(_file)) _error = errno ? errno : EIO;
}

// Adds exactly one JSON value, whatever the payload holds, because the caller has already written
// the key in front of it.
void Trace::WritePayload(JsonLine& line, const game::Payload& data) {
    using namespace game;
    std::visit(
        [&line](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // The type is tested at compile time, so a branch is built only for the type it names;
            // a plain if would not compile, as a float has no Type or Amount.
            if constexpr (std::is_same_v<T, std::monostate>) {
                line.Raw("null");
            } else if constexpr (std::is_same_v<T, Enums::DefeatReason> ||
                                 std::is_same_v<T, Enums::CollidableType>) {
                line.String(Enums::Name(v));
            } else if constexpr (std::is_same_v<T, float>) {
                line.Number(v);
            } else if constexpr (std::is_same_v<T, Quest>) {
                line.Raw("{")
                    .Key("Type")
                    .String(Name(v.Type))
                    .Raw(",")
                    .Key("Amount")
                    .Number(v.Amount);
                line.Raw(",")
                    .Key("SingleRun")
                    .Bool(v.SingleRun)
                    .Raw(",")
                    .Key("Chained")
                    .Bool(v.Chained)
                    .Raw("}");
            } else if constexpr (std::is_same_v<T, const Collectable*>) {
                // This return leaves only the lambda, after null has been written as the value.
                if (!v) {
                    line.Raw("null");
                    return;
                }
                line.Raw("{")
                    .Key("CollectableType")
                    .String(Enums::Name(v->CollectableType))
                    .Raw("}");
            } else if constexpr (std::is_same_v<T, const Collidable*>) {
                if (!v) {
                    line.Raw("null");
                    return;
                }
                line.Raw("{")
                    .Key("CollidableType")
                    .String(Enums::Name(v->CollidableType))
                    .Raw(",")
                    .Key("MinDistance")
                    .Number(v->MinDistance)
                    .Raw("}");
            } else if constexpr (std::is_same_v<T, const MilestoneAsset*>) {
                if (v)
                    line.String(v->Name.c_str());
                else
                    line.Raw("null");
            } else if constexpr (std::is_same_v<T, const Localization*>) {
                if (v)
                    line.String(Enums::Name(v->LocalizationId));
                else
                    line.Raw("null");
            } else {
                // A payload type without a branch of its own still gives a value, which keeps the
                // line valid JSON.
                line.Raw("null");
            }
        },
        data.value());
}

void Trace::OnFire(const game::EventManager& bus, int eventName, const game::Payload& data) {
    if (!_file) return;
    const char* name = game::Events::Name(eventName);
    _line.Clear();
    _line.Raw("{").Key("kind").String("event");
    _line.Raw(",").Key("frame").Integer(static_cast<long long>(engine::Time::FrameCount()));
    _line.Raw(",").Key("time").Number(engine::Time::GameTime());
    _line.Raw(",").Key("unscaled").Number(engine::Time::UnscaledTime());
    _line.Raw(",").Key("bus").String(bus.IsGlobal ? "global" : "local");
    _line.Raw(",").Key("object").String(bus.gameObject().Name().c_str());
    _line.Raw(",").Key("id").Integer(eventName);
    // The lookup can give null for an id it has no name for; the number written just before still
    // identifies the event.
    _line.Raw(",").Key("name").String(name ? name : "Unknown");
    _line.Raw(",").Key("payload");
    WritePayload(_line, data);
    _line.Raw("}");
    Write();
}

void Trace::EndFrame() {
    if (!_file) return;
    double now = engine::Time::GameTime();
    // The tolerance absorbs rounding in the sums: three steps of 0.1 add up to slightly more than
    // 0.3, yet a frame at 0.3 must still be sampled. A long frame gives one sample, not several:
    // with 0.1 due and now at 0.35, the loop below moves the next one to 0.4.
    if (now + 1e-9 < _nextSample) return;
    while (_nextSample <= now + 1e-9) _nextSample += kSampleInterval;
    const game::WorldManager* world = game::WorldManager::Instance;
    _line.Clear();
    _line.Raw("{").Key("kind").String("sample");
    _line.Raw(",").Key("frame").Integer(static_cast<long long>(engine::Time::FrameCount()));
    _line.Raw(",").Key("time").Number(now);
    _line.Raw(",").Key("unscaled").Number(engine::Time::UnscaledTime());
    // Without a world the sample is still written, with the state Loading and zero velocity and
    // distance.
    _line.Raw(",").Key("state").String(world ? game::Enums::Name(world->GameState) : "Loading");
    _line.Raw(",").Key("velocity").Number(world ? world->CharacterVelocity() : 0.0);
    _line.Raw(",").Key("distance").Number(world ? world->Distance() : 0.0);
    _line.Raw(",").Key("raft");
    if (Raft) {
        _line.Raw("{").Key("y").Number(Raft->transform().LocalPosition().y);
        _line.Raw(",").Key("velocity").Number(Raft->Velocity);
        _line.Raw(",").Key("angle").Number(Raft->BodyAngle);
        _line.Raw(",").Key("state").String(game::Enums::Name(Raft->CharacterState));
        _line.Raw(",").Key("gliding").Bool(Raft->IsFloating());
        _line.Raw(",").Key("depth").Number(Raft->DeltaPosition.y);
        _line.Raw("}");
    } else {
        _line.Raw("null");
    }
    // The ghost raft being raced: its state, place and the distance it stands for.
    _line.Raw(",").Key("ghost");
    const game::Ghost* ghost = game::Ghost::Instance;
    if (ghost && ghost->Floatable) {
        _line.Raw("{").Key("state").String(game::Enums::Name(ghost->Floatable->CharacterState));
        _line.Raw(",").Key("x").Number(ghost->transform().LocalPosition().x);
        _line.Raw(",").Key("y").Number(ghost->transform().LocalPosition().y);
        _line.Raw(",").Key("target").Number(ghost->TargetScore);
        _line.Raw(",").Key("name");
        if (ghost->GhostData)
            _line.String(ghost->GhostData->PlayerName.c_str());
        else
            _line.Raw("null");
        // A ghost without data is reported as not the player's own, beside a null name.
        _line.Raw(",").Key("me").Bool(ghost->GhostData && ghost->GhostData->IsMe);
        _line.Raw("}");
    } else {
        _line.Raw("null");
    }
    // Whether the whale is out hunting, and the lesson or tip on screen, if any.
    _line.Raw(",").Key("whale").Bool(Whale && !Whale->DidDestroyCharacter);
    const game::TutorialOverlay* tutorial = game::TutorialOverlay::Instance;
    const game::TutorialLesson lesson =
        tutorial ? tutorial->ShownLesson() : game::TutorialLesson::None;
    _line.Raw(",").Key("lesson");
    if (lesson == game::TutorialLesson::None)
        _line.Raw("null");
    else
        _line.String(game::TutorialLessonName(lesson));
    _line.Raw("}");
    Write();
}
