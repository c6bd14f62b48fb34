// Recipes of the game's sound effects, made at start-up by the synthesiser; each name is a clip.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
}

namespace game {

class EffectSynth {
public:
    // Every effect the game plays, in a fixed order.
    static const std::vector<std::string>& Names();
    // Null for an unknown name. The same name always gives the same samples.
    static std::unique_ptr<engine::AudioClip> Make(const std::string& name);
};

}  // namespace game
