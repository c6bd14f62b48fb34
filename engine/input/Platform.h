// What kind of device the game runs on, and the few operating-system requests input needs.
#pragma once

namespace engine {

enum class PlatformKind { Desktop = 0, Android = 1, IPhone = 2 };

class Platform {
public:
    // Desktop on this build; tests may pretend otherwise.
    static PlatformKind Current();
    static void SetCurrentForTesting(PlatformKind kind);
    static void ResetForTesting();

    static bool IsMobilePlatform();
    static bool IsAndroid();

    // The Android activity's moveTaskToBack(nonRoot): sends the app to the background.
    // Desktop builds have no task to move; the request is counted and otherwise ignored.
    static void MoveTaskToBack(bool nonRoot);
    static int MoveTaskToBackRequests();

    // The game asks to end (a desktop player leaving from the title); the session's loop ends
    // after the frame.
    static void Quit();
    static bool QuitRequested();
};

}  // namespace engine
