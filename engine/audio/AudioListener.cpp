/*
 * Tracks one current listener: enabling one takes the slot over, while disabling or destroying one
 * empties it only if still held.
 */
#include "engine/audio/AudioListener.h"

namespace engine {

AudioListener* AudioListener::_current = nullptr;

AudioListener::~AudioListener() {
    if (_current == this) _current = nullptr;
}

AudioListener* AudioListener::Current() {
    return _current;
}

void AudioListener::OnEnabled() {
    _current = this;
}

void AudioListener::OnDisabled() {
    if (_current == this) _current = nullptr;
}

}  // namespace engine
