/*
 * Keeps process-wide state in plain globals without locking: the platform kind, a count of
 * background requests and a quit flag. Quit only raises the flag, so the running loop has to poll
 * QuitRequested.
 */
#include "engine/input/Platform.h"

namespace engine {

namespace {
PlatformKind g_kind = PlatformKind::Desktop;
int g_moveTaskToBack = 0;
bool g_quit = false;
}  // namespace

PlatformKind Platform::Current() {
    return g_kind;
}
void Platform::SetCurrentForTesting(PlatformKind kind) {
    g_kind = kind;
}
// Without this between tests, the request count and the quit flag carry over.
void Platform::ResetForTesting() {
    g_kind = PlatformKind::Desktop;
    g_moveTaskToBack = 0;
    g_quit = false;
}

bool Platform::IsMobilePlatform() {
    return g_kind == PlatformKind::Android || g_kind == PlatformKind::IPhone;
}
bool Platform::IsAndroid() {
    return g_kind == PlatformKind::Android;
}

void Platform::MoveTaskToBack(bool /*nonRoot*/) {
    ++g_moveTaskToBack;
}
int Platform::MoveTaskToBackRequests() {
    return g_moveTaskToBack;
}

}  // namespace engine

namespace engine {

void Platform::Quit() {
    g_quit = true;
}
bool Platform::QuitRequested() {
    return g_quit;
}

}  // namespace engine
