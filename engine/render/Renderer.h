// Draws every camera's view of the scene, then the 2D quads, and saves requested screenshots.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameHooks.h"

namespace engine {

class Camera;
class Material;
class Renderable;
class Window;

struct DrawItem {
    Renderable* renderable = nullptr;
    const Material* material = nullptr;
    int slot = 0;          // material slot / sub-mesh
    int sortingLayer = 0;  // position of the sorting layer
    int sortingOrder = 0;
    float distance = 0.0f;  // squared distance to the camera (perspective) or view depth
    bool transparent = false;
};

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int triangles = 0;
    int visible = 0;  // draw items after culling
    int culled = 0;
    int quads = 0;               // 2D quads
    double prepareMicros = 0.0;  // CPU time of building and sorting the draw lists
};

class Renderer : public FrameHooks {
public:
    // The smallest draw-item limit a scene gets; the limit is otherwise twice what the scene
    // needs when its first frame is drawn.
    static constexpr int kMinDrawItems = 256;
    static constexpr int kMaxScreenshots = 8;

    // No GL: draw lists are still built (so sorting and stats work); nothing reaches a GPU.
    static std::unique_ptr<Renderer> CreateHeadless(int screenWidth = 1280, int screenHeight = 720);
    // Draws into an open window's GL context and presents each frame.
    static std::unique_ptr<Renderer> CreateForWindow(Window& window);
    ~Renderer() override;

    // The renderer most recently created and still alive (null when none).
    static Renderer* Instance();
    // Size of the screen in drawable pixels (the window's, or the headless size; 1280x720 by
    // default).
    static int ScreenWidth();
    static int ScreenHeight();
    static void SetScreenSize(int width, int height);

    bool Headless() const { return _window == nullptr; }
    void Render() override;
    // Renders one camera now into its target texture (or the screen).
    void RenderCamera(Camera& camera);
    // The next rendered frame is saved to path as PNG (windowed; headless logs that it cannot).
    void RequestScreenshot(std::string path);
    int PendingScreenshots() const { return _screenshotCount; }
    // Screenshots that could not be written (each was logged).
    int FailedScreenshots() const { return _failedScreenshots; }

    // Culls and sorts what a camera sees: opaque first, then transparent by sorting layer, order
    // and back to front by distance. The list is reused by the next call.
    const std::vector<DrawItem>& PrepareDrawList(const Camera& camera);
    const RenderStats& Stats() const { return _stats; }
    // How many draw items a camera's list holds; items past it are not drawn, and the first frame
    // that drops any logs one line saying how many. Unset (0) until the first list is built, which
    // sets it from the renderables alive then (see kMinDrawItems).
    int DrawItemLimit() const { return _drawItemLimit; }
    void SetDrawItemLimit(int limit);
    // Sets the limit from the renderables alive now (a new scene has come in).
    void FitDrawItemLimit();
    // Gives every mesh of the scene's renderers, shown or parked, its GPU buffers now, so that one
    // first shown later (a pooled hazard, a scenery shape) makes nothing then.
    void UploadMeshes();
    // The list the last PrepareDrawList built (the last camera drawn).
    const std::vector<DrawItem>& LastDrawList() const { return _items; }

private:
    explicit Renderer(Window* window);
    void DrawList(const Camera& camera, std::size_t begin, std::size_t end);
    void ApplyMaterial(const Material& material);
    // The sky's part above a line just under the horizon, or (lower) the part beneath it.
    void DrawSky(const Camera& camera, bool lower);
    // The sky grid's corners with their colours, and its cells split into the two parts.
    void BuildSky(const Camera& camera);
    void SaveScreenshots();

    Window* _window;
    std::vector<DrawItem> _items;
    RenderStats _stats;
    RenderStats _frameStats;
    std::array<std::string, kMaxScreenshots> _screenshots;
    int _screenshotCount = 0;
    int _failedScreenshots = 0;
    std::vector<std::uint8_t> _readback;
    int _drawItemLimit = 0;
    bool _overflowLogged = false;
    unsigned _skyProgram = 0, _skyVao = 0, _skyVbo = 0, _skyIbo = 0;
    std::vector<float> _skyVertices;  // x, y, r, g, b per grid corner
    std::vector<float> _skyHeights;
    std::vector<std::uint32_t> _skyIndices;
    int _skyLowerStart = 0;
    unsigned _generation = 0;
};

}  // namespace engine
