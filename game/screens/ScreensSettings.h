// The designer values of the options screen, the yes/no dialog, the review question and the
// screens' buttons, with the outside addresses they open; read from data/.
#pragma once

#include <filesystem>
#include <string>

namespace game {

struct ScreensSettings {
    // BaseButton.json: the enlargement of a pressed button.
    float ButtonScale = 1.05f;
    // OptionsOverlay.json: seconds the screen takes to fade in or out; the privacy policy page.
    float OptionsShowDuration = 0.3f;
    std::string PrivacyPolicyAddress;
    // PromptOverlay.json: seconds the dialog takes to fade in or out.
    float PromptShowDuration = 0.3f;
    // ReviewOverlay.json: the store's page of the game for rating.
    std::string StoreRatingAddress;
};

// Throws engine::DataError naming the file and the field on a missing file or a missing, unknown,
// mistyped or out-of-range field, and on an address that is not http or https.
ScreensSettings LoadScreensSettings(const std::filesystem::path& folder);

}  // namespace game
