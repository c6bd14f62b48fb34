// The scenes of a session: the one the frame loop runs, and the next one, built over several frames
// beside it and held hidden until it is let in, when it replaces the running one.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/FrameHooks.h"

namespace engine {

class FrameLoop;
class Scene;

// A scene being loaded: how far it has come, and whether it may replace the running scene once it
// is built.
class AsyncOperation {
public:
    // 0 to 0.9 while the scene is built, 0.9 once it is built and held back, 1 once it runs.
    float Progress() const;
    bool IsDone() const { return _done; }
    // When false, a built scene waits at 0.9 until it is set.
    bool AllowSceneActivation = true;

private:
    friend class SceneManager;
    float _built = 0.0f;
    bool _done = false;
};

class SceneManager : public FrameHooks {
public:
    // One step of building a scene: it runs on the main thread once a frame until it reports 1
    // (its share done from 0 to 1; work done elsewhere, such as on a worker thread, is waited for
    // this way).
    using Step = std::function<float()>;
    struct WeightedStep {
        float Weight = 1.0f;
        Step Run;
    };
    // The steps that build a scene into the given (live, hidden) scene.
    using Plan = std::function<std::vector<WeightedStep>(Scene& scene)>;

    explicit SceneManager(FrameLoop& loop);
    ~SceneManager() override;
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // The manager of the running session, or null.
    static SceneManager* Current();

    void Register(int index, Plan plan);
    // Builds scene `index` at once and runs it from the next frame (the first scene of a session).
    // False when no plan has that index.
    bool LoadScene(int index);
    // Starts building scene `index` beside the running one, a step a frame; null when no plan has
    // that index or another load is under way.
    AsyncOperation* LoadSceneAsync(int index);
    // The scene the frame loop runs; null before the first load.
    Scene* ActiveScene() const { return _active.get(); }
    // Called with a scene's index and the scene as it starts to run, before its first frame.
    std::function<void(int index, Scene& scene)> Activated;

    // Lets go of the scene replaced at the end of the last frame.
    void PollPlatform() override;
    // Runs the load's next step; a built scene that may come in replaces the running one.
    void EndFrame() override;

private:
    struct Load {
        int index = 0;
        std::unique_ptr<Scene> scene;
        std::vector<WeightedStep> steps;
        std::size_t next = 0;
        float doneWeight = 0.0f;
        float totalWeight = 0.0f;
        AsyncOperation operation;
    };

    void Activate(int index, std::unique_ptr<Scene> scene);

    FrameLoop& _loop;
    std::map<int, Plan> _plans;
    std::unique_ptr<Scene> _active;
    std::unique_ptr<Scene> _retired;
    std::unique_ptr<Load> _load;
    // Operations of finished loads stay readable until the next load starts.
    std::unique_ptr<Load> _finished;
};

}  // namespace engine
