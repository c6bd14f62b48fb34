// Shortcuts that build common interface objects: a canvas, anchored elements, labels, images,
// buttons.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace engine {

class Scene;
class GameObject;
class Canvas;
class Button;
class RectTransform;

class UIFactory {
public:
    // A screen canvas scaled from the reference resolution.
    static Canvas& CreateCanvas(Scene& scene, std::string name,
                                Vector2 referenceResolution = {1920, 1080},
                                float matchWidthOrHeight = 0.5f, int sortOrder = 0);
    // A child with a rectangle: anchor is both anchors (a point of the parent), pivot the element's
    // own point.
    static RectTransform& CreateElement(GameObject& parent, std::string name,
                                        Vector2 anchoredPosition, Vector2 size,
                                        Vector2 anchor = {0.5f, 0.5f},
                                        Vector2 pivot = {0.5f, 0.5f});
    static Text& CreateText(GameObject& parent, std::string name, std::string_view text,
                            int fontSize, Vector2 anchoredPosition, Vector2 size,
                            Color color = Color::White(),
                            TextAnchor alignment = TextAnchor::MiddleCenter,
                            Vector2 anchor = {0.5f, 0.5f});
    static UIImage& CreateImage(GameObject& parent, std::string name, ImageShape shape,
                                Vector2 anchoredPosition, Vector2 size,
                                Color color = Color::White(), Vector2 anchor = {0.5f, 0.5f});
    // A rounded image with a button and a centred caption (the caption does not take ray casts).
    static Button& CreateButton(GameObject& parent, std::string name, std::string_view caption,
                                Vector2 anchoredPosition, Vector2 size, Color background,
                                Color captionColor = Color::White(), int fontSize = 36,
                                Vector2 anchor = {0.5f, 0.5f});
};

}  // namespace engine
