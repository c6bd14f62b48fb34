/*
 * Draws a frame in two passes through one painter: world texts sorted by depth, then the root
 * canvases in sorted order, so the interface is queued after the texts. Each canvas is walked
 * depth first, with the layout state handed down from parent to child. Prepare sends bitmaps
 * through the same painter in upload-only mode, ahead of the frames that show them.
 */
#include "engine/ui/UIRenderer.h"

#include <array>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/InputState.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/QuadBatchPainter.h"
#include "engine/ui/ShapeTextures.h"
#include "engine/ui/Text3D.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILayout.h"

namespace engine {

UIRenderer::UIRenderer() {
    // One painter serves every renderer built this way, and it is created on first use.
    static QuadBatchPainter painter;
    _painter = &painter;
}

void UIRenderer::SetWorldCamera(const Matrix4& viewProjection) {
    // The matrix is captured by value, so the caller's copy need not stay alive.
    _camera = [viewProjection](Matrix4& out) {
        out = viewProjection;
        return true;
    };
}

void UIRenderer::DrawNode(GameObject& go, const UINodeState& parent, bool root, UIPainter& painter,
                          float screenHeight) {
    // Checking the object's own flag is enough, because the walk never gets below an inactive
    // parent.
    if (!go.ActiveSelf()) return;
    UINodeState s = root ? parent : UILayout::Child(go, parent);
    // A fully transparent node ends the walk here, so its descendants are neither laid out nor
    // painted.
    if (s.alpha <= 0.0f) return;
    if (Graphic* g = go.GetComponent<Graphic>(); g && g->Enabled())
        g->Paint(painter, s, screenHeight);
    const Transform& t = go.transform();
    // Children come after their parent, and later siblings after earlier ones, so child order
    // decides what covers what.
    for (int i = 0; i < t.ChildCount(); ++i)
        DrawNode(t.GetChild(i)->gameObject(), s, false, painter, screenHeight);
}

void UIRenderer::DrawCanvas(Canvas& canvas, UIPainter& painter) {
    DrawNode(canvas.gameObject(), UILayout::Root(canvas), true, painter, canvas.ScreenSize().y);
}

void UIRenderer::Prepare() {
    // This mode must be switched off again at the end, or later frames would queue nothing.
    _painter->SetUploadOnly(true);
    for (ShapeKind kind : {ShapeKind::Star, ShapeKind::Tick, ShapeKind::Circle})
        _painter->DrawBitmap(ShapeTextures::Get(kind), Rect{}, Rect{0, 0, 1, 1}, Color(1, 1, 1, 0));
    // The pictures of images on screens that show later (inactive or transparent now).
    Canvas* canvases[Canvas::kMaxCanvases];
    const int n = Canvas::SortedRootCanvases(canvases, Canvas::kMaxCanvases);
    std::vector<UIImage*> images;
    for (int i = 0; i < n; ++i) {
        canvases[i]->gameObject().GetComponentsInChildren(images, true);
        for (const UIImage* image : images)
            if (image->Shape == ImageShape::Bitmap && image->Source)
                _painter->DrawBitmap(*image->Source, Rect{}, Rect{0, 0, 1, 1}, Color(1, 1, 1, 0));
    }
    Text3D::PrepareAll(*_painter);
    _painter->SetUploadOnly(false);
}

void UIRenderer::Draw() {
    Matrix4 vp;
    bool haveCamera = false;
    if (_camera) {
        // A source that returns false means no world texts this frame; the main camera is not
        // tried instead.
        haveCamera = _camera(vp);
    } else if (const Camera* main = Camera::Main()) {
        vp = main->ProjectionMatrix() * main->WorldToCameraMatrix();
        haveCamera = true;
    }
    if (haveCamera) {
        constexpr int kMaxTexts = 256;
        std::array<Text3D*, kMaxTexts> texts;
        std::array<float, kMaxTexts> depths;
        int n = Text3D::All(texts.data(), kMaxTexts);
        float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
        int m = 0;
        for (int i = 0; i < n; ++i) {
            float d = 0;
            Rect r;
            Text3D* current = texts[static_cast<std::size_t>(i)];
            // A text faded out is neither laid out nor drawn.
            if (current->color.a <= 0.0f || !current->ScreenRect(vp, w, h, r, d)) continue;
            // Far first, so nearer texts cover farther ones.
            int j = m++;
            // Insertion sort on depth: 5, 9, 7 becomes 5, then 9 5, then 9 7 5. The strict
            // comparison keeps texts of equal depth in the order they were listed. The sorted part
            // shares the array being read, which works because m never passes i and the current
            // text was read out beforehand.
            while (j > 0 && depths[static_cast<std::size_t>(j - 1)] < d) {
                texts[static_cast<std::size_t>(j)] = texts[static_cast<std::size_t>(j - 1)];
                depths[static_cast<std::size_t>(j)] = depths[static_cast<std::size_t>(j - 1)];
                --j;
            }
            texts[static_cast<std::size_t>(j)] = current;
            depths[static_cast<std::size_t>(j)] = d;
        }
        for (int i = 0; i < m; ++i) texts[static_cast<std::size_t>(i)]->Paint(*_painter, vp, w, h);
    }
    Canvas* canvases[Canvas::kMaxCanvases];
    int n = Canvas::SortedRootCanvases(canvases, Canvas::kMaxCanvases);
    for (int i = 0; i < n; ++i) DrawCanvas(*canvases[i], *_painter);
}

}  // namespace engine
