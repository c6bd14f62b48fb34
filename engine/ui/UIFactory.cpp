/*
 * Each helper creates one game object, adds its components and returns a reference to the
 * component a caller most likely wants next. Elements build on each other: CreateText and
 * CreateImage start from CreateElement, and CreateButton starts from CreateImage, so position,
 * size and anchor are applied in one place. No state is kept between calls.
 */
#include "engine/ui/UIFactory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Canvas& UIFactory::CreateCanvas(Scene& scene, std::string name, Vector2 referenceResolution,
                                float matchWidthOrHeight, int sortOrder) {
    GameObject& go = scene.CreateObject(std::move(name));
    return go.AddComponentWith<Canvas>([&](Canvas& c) {
        c.ReferenceResolution = referenceResolution;
        c.MatchWidthOrHeight = matchWidthOrHeight;
        c.SortOrder = sortOrder;
    });
}

RectTransform& UIFactory::CreateElement(GameObject& parent, std::string name,
                                        Vector2 anchoredPosition, Vector2 size, Vector2 anchor,
                                        Vector2 pivot) {
    GameObject& go = parent.CreateChild(std::move(name));
    return go.AddComponentWith<RectTransform>([&](RectTransform& rt) {
        rt.AnchorMin = rt.AnchorMax = anchor;
        rt.Pivot = pivot;
        rt.AnchoredPosition = anchoredPosition;
        rt.SizeDelta = size;
    });
}

Text& UIFactory::CreateText(GameObject& parent, std::string name, std::string_view text,
                            int fontSize, Vector2 anchoredPosition, Vector2 size, Color color,
                            TextAnchor alignment, Vector2 anchor) {
    // No pivot is passed, so text takes CreateElement's default of (0.5, 0.5) and is placed by its
    // centre.
    RectTransform& rt = CreateElement(parent, std::move(name), anchoredPosition, size, anchor);
    return rt.gameObject().AddComponentWith<Text>([&](Text& t) {
        t.SetText(text);
        t.FontSize = fontSize;
        t.color = color;
        t.Alignment = alignment;
    });
}

UIImage& UIFactory::CreateImage(GameObject& parent, std::string name, ImageShape shape,
                                Vector2 anchoredPosition, Vector2 size, Color color,
                                Vector2 anchor) {
    RectTransform& rt = CreateElement(parent, std::move(name), anchoredPosition, size, anchor);
    return rt.gameObject().AddComponentWith<UIImage>([&](UIImage& i) {
        i.Shape = shape;
        i.color = color;
    });
}

Button& UIFactory::CreateButton(GameObject& parent, std::string name, std::string_view caption,
                                Vector2 anchoredPosition, Vector2 size, Color background,
                                Color captionColor, int fontSize, Vector2 anchor) {
    // The name is copied here rather than moved because the caption's name is built from it below:
    // "Play" gives a child called "PlayCaption".
    UIImage& image = CreateImage(parent, name, ImageShape::RoundedRectangle, anchoredPosition, size,
                                 background, anchor);
    GameObject& go = image.gameObject();
    GameObject& label = go.CreateChild(name + "Caption");
    RectTransform& rt = label.AddComponent<RectTransform>();
    rt.Stretch();
    label.AddComponentWith<Text>([&](Text& t) {
        t.SetText(caption);
        t.FontSize = fontSize;
        t.color = captionColor;
        // The caption is stretched over the button, so as a ray cast target it could be hit in
        // place of the image beneath it.
        t.RaycastTarget = false;
    });
    // The button goes on the image's object, not the caption's, and is added once both exist.
    return go.AddComponent<Button>();
}

}  // namespace engine
