/*
 * Checks that animation controllers read from JSON behave as described and that faulty
 * descriptions are refused with a useful message. The first test parses a small shark controller,
 * hands it to an animator on a two-object scene and steps it by hand through swim, leap and crash.
 * A receiver component on the same object records the event and the animated float. The second
 * test feeds in small broken records and reads the text of the error each one throws.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationData.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/data/DataFile.h"
#include "engine/time/Time.h"

namespace {

using engine::AnimationData;
using engine::DataFile;

// Swim loops at a rate set by Velocity, Leap returns to Swim at its end, and Crash has no clip and
// can be entered from any state. The empty track path addresses the animated object itself, while
// "Body" names its child.
const char* kShark = R"({
  "Shark": {
    "Parameters": [{"Name": "Attack", "Type": "Trigger"}, {"Name": "Crashed", "Type": "Bool"},
                   {"Name": "Velocity", "Type": "Float", "Default": 2}],
    "Clips": [
      {"Name": "Swim", "Length": 1, "Loop": true,
       "Tracks": [{"Path": "Body", "Property": "Position", "Keys": [{"Time": 0, "Value": [0, 0, 0]}]}]},
      {"Name": "Leap", "Length": 1,
       "Tracks": [{"Path": "Body", "Property": "Position",
                   "Keys": [{"Time": 0, "Value": [0, 0, 0]}, {"Time": 1, "Value": [0, 4, 0], "Ease": "EaseIn"}]},
                  {"Path": "", "Property": "Float", "Name": "Alpha", "Keys": [{"Time": 0, "Value": 0.5}]}],
       "Events": [{"Time": 0.5, "Function": "OnExitWater"}]}
    ],
    "States": [{"Name": "Swim", "Clip": "Swim", "SpeedParameter": "Velocity"}, {"Name": "Leap", "Clip": "Leap"},
               {"Name": "Crash"}],
    "DefaultState": "Swim",
    "Transitions": [
      {"From": "Swim", "To": "Leap", "Conditions": [{"Parameter": "Attack", "Mode": "If"}]},
      {"From": "Leap", "To": "Swim", "ExitTime": 1},
      {"From": "Any", "To": "Crash", "Conditions": [{"Parameter": "Crashed", "Mode": "If"}]}
    ]
  }
})";

struct Events : engine::Component, engine::AnimationEventReceiver {
    int exits = 0;
    float alpha = 0.0f;
    // The names registered here must equal the Function and Name strings in the JSON, as they are
    // the only link between the two.
    void OnCreate() override {
        RegisterEvent("OnExitWater", [this] { ++exits; });
        RegisterProperty("Alpha", [this](float a) { alpha = a; });
    }
};

TEST(AnimationData, ControllerFromDataRunsLikeOneBuiltInCode) {
    engine::Time::Reset();
    DataFile file = DataFile::Parse(kShark, "Animations");
    auto records = file.Records();
    ASSERT_EQ(records.size(), 1u);
    auto controller = AnimationData::ReadController(records[0]);
    file.Finish();

    engine::Scene scene;
    engine::GameObject& shark = scene.CreateObject("Shark");
    engine::GameObject& body = shark.CreateChild("Body");
    Events& events = shark.AddComponent<Events>();
    engine::Animator& animator = shark.AddComponent<engine::Animator>(controller);
    EXPECT_TRUE(animator.IsInState("Swim"));
    EXPECT_EQ(animator.GetFloat("Velocity"), 2.0f);
    // 0.25 s at the default Velocity of 2 plays 0.5 s of the 1 s clip, hence 0.5 below.
    animator.Update(0.25f);
    EXPECT_NEAR(animator.NormalizedTime(), 0.5f, 1e-5f);  // the speed parameter doubles the rate
    animator.SetTrigger("Attack");
    // This update only makes the switch: the height expected below fits exactly 0.5 s of Leap, so
    // its 0.1 s is not counted towards the new state.
    animator.Update(0.1f);
    EXPECT_TRUE(animator.IsInState("Leap"));
    for (int i = 0; i < 5; ++i) animator.Update(0.1f);
    // Five steps of 0.1 s reach the middle of the clip, where EaseIn gives 0.5 squared, or 0.25,
    // of the 4 units: a height of 1.
    EXPECT_NEAR(body.transform().LocalPosition().y, 4.0f * 0.25f, 1e-4f);
    EXPECT_EQ(events.alpha, 0.5f);
    // The event lies at 0.5 s, right where the steps end, and must have fired once, neither
    // skipped nor repeated.
    EXPECT_EQ(events.exits, 1);
    // Leap's own exit waits for the end of the clip, so only the transition from Any can leave it
    // at this point.
    animator.SetBool("Crashed", true);
    animator.Update(0.1f);
    EXPECT_TRUE(animator.IsInState("Crash"));
}

TEST(AnimationData, FaultsNameTheRecordAndField) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // Each record holds one fault, and the text beside it must occur in the message. A key at time
    // 2 in a clip of length 1 is out of range, for example, and the mode If does not fit a Float
    // parameter.
    const Case cases[] = {
        {R"({"A": {"States": [{"Name": "S", "Clip": "Nope"}]}})", "no clip named 'Nope'"},
        {R"({"A": {"States": []}})", "at least one state"},
        {R"({"A": {"Parameters": [{"Name": "P", "Type": "Int"}], "States": [{"Name": "S"}]}})",
         "Type"},
        {R"({"A": {"Parameters": [{"Name": "P", "Type": "Bool"}, {"Name": "P", "Type": "Float"}],
                   "States": [{"Name": "S"}]}})",
         "defined twice"},
        {R"({"A": {"States": [{"Name": "S"}], "Transitions": [{"From": "S", "To": "T"}]}})",
         "no state named 'T'"},
        {R"({"A": {"Parameters": [{"Name": "F", "Type": "Float"}], "States": [{"Name": "S"}],
                   "Transitions": [{"From": "S", "To": "S", "Conditions": [{"Parameter": "F", "Mode": "If"}]}]}})",
         "does not fit"},
        {R"({"A": {"Clips": [{"Name": "C", "Length": 1, "Tracks": [{"Path": "", "Property": "Position",
                   "Keys": [{"Time": 2, "Value": [0, 0, 0]}]}]}], "States": [{"Name": "S", "Clip": "C"}]}})",
         "out of range"},
        {R"({"A": {"Clips": [{"Name": "C", "Length": 1, "Tracks": [{"Path": "", "Property": "Position",
                   "Keys": [{"Time": 0, "Value": [0, 0, 0], "Ease": "Bouncy"}]}]}], "States": [{"Name": "S"}]}})",
         "Ease"},
        {R"({"A": {"States": [{"Name": "S"}], "DefaultState": "X"}})", "no state named 'X'"},
    };
    for (const Case& c : cases) {
        try {
            DataFile file = DataFile::Parse(c.json, "Animations");
            for (const auto& r : file.Records()) AnimationData::ReadController(r);
            file.Finish();
            // Reached only if parsing, reading and finishing all went through without an error. An
            // exception of a type not derived from DataError is not caught here and fails the test
            // too.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const engine::DataError& e) {
            const std::string what = e.what();
            // Parse was given just "Animations"; the message must turn that into the path of the
            // data file.
            EXPECT_NE(what.find("data/Animations.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.expected), std::string::npos) << what;
        }
    }
}

}  // namespace
