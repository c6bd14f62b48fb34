// Reads animator controllers (parameters, clips, states, transitions) from designer data.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace engine {

class RecordReader;

// One record per controller:
//   "Shark": {
//     "Parameters": [{"Name": "Attack", "Type": "Trigger"}, {"Name": "Velocity", "Type": "Float",
//     "Default": 0}], "Clips": [{"Name": "Leap", "Length": 1.2, "Loop": false,
//                "Tracks": [{"Path": "Body", "Property": "Position",
//                            "Keys": [{"Time": 0, "Value": [0, 0, 0]}, {"Time": 0.6, "Value": [0,
//                            3, 0], "Ease": "EaseOut"}]},
//                           {"Path": "", "Property": "Float", "Name": "Alpha", "Keys": [{"Time": 0,
//                           "Value": 1}]}],
//                "Events": [{"Time": 0.3, "Function": "OnExitWater"}]}],
//     "States": [{"Name": "Swim", "Clip": "Swim"}, {"Name": "Leap", "Clip": "Leap", "Speed": 1},
//                {"Name": "Lean", "BlendParameter": "Gravity", "Motions": [{"Clip": "Back",
//                "Threshold": -1}]}],
//     "DefaultState": "Swim",
//     "Transitions": [{"From": "Swim", "To": "Leap", "Conditions": [{"Parameter": "Attack", "Mode":
//     "If"}]},
//                     {"From": "Leap", "To": "Swim", "ExitTime": 1, "Duration": 0.2},
//                     {"From": "Any", "To": "Crash", "Conditions": [{"Parameter": "Crashed",
//                     "Mode": "If"}]}]
//   }
// Property: Position, Rotation (Euler degrees), Scale, Float. Ease: Linear, EaseIn, EaseOut,
// EaseInOut, Constant. Mode: If, IfNot, Greater, Less (with "Threshold"). Faults throw DataError
// naming the field.
class AnimationData {
public:
    static std::shared_ptr<AnimatorController> ReadController(const RecordReader& record);
    // Every controller of data/<kind>.json, by record name.
    static std::vector<std::pair<std::string, std::shared_ptr<AnimatorController>>> Load(
        const std::filesystem::path& dataDir, std::string_view kind);
};

}  // namespace engine
