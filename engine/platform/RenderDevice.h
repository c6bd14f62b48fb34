// Whether a GL context is current: everything that owns GPU objects asks before touching GL.
#pragma once

namespace engine {

class RenderDevice {
public:
    // True once a window made its GL context current; false headless and in tests.
    static bool Available() { return _available; }
    static void SetAvailable(bool available) { _available = available; }
    // Bumped whenever a context is made or lost, so GPU objects know their handles went stale.
    static unsigned Generation() { return _generation; }
    static void NewGeneration() { ++_generation; }

private:
    static inline bool _available = false;
    static inline unsigned _generation = 1;
};

}  // namespace engine
