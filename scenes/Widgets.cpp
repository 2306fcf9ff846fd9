/*
 * Builds the pieces of a screen as scene objects and, the camera apart, hangs each one under the
 * parent it is given. Texts and images start from AddRect, while buttons, progress bars and panels
 * start from AddImage and add their own components and children, so a change to either helper
 * reaches everything above it. Images let touches pass unless asked to block them; here only
 * button faces and panel backdrops ask.
 */
#include "scenes/Widgets.h"

#include "core/ShowAudioAnimation.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "scenes/Art.h"

#include <utility>

namespace tarrow::Widgets {

using engine::Color;
using engine::Vector2;

engine::Camera* AddMainCamera(engine::Color background) {
    engine::GameObject* cameraObject = engine::NewGameObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform().SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // Half the height of the view: 9.6 shows 19.2 world units from top to bottom.
    camera->orthographicSize = 9.6f;
    camera->backgroundColor = background;
    return camera;
}

engine::RectTransform* AddRect(engine::Transform& parent, const std::string& name, Vector2 anchor,
                               Vector2 position, Vector2 size) {
    auto* rect = engine::RectTransform::Of(*engine::NewGameObject<engine::RectTransform>(name, &parent));
    // Equal anchors pin the rectangle to one point, so the size delta below is its full size and
    // does not stretch with the parent.
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

engine::Text* AddText(engine::Transform& parent, const std::string& name, Vector2 position, Vector2 size,
                      float fontSize, const std::string& text) {
    auto* label =
        AddRect(parent, name, {0.5f, 0.5f}, position, size)->gameObject().AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->bold = true;
    // Lets a press on a button's label reach the button's image beneath it.
    label->raycastTarget = false;
    label->outlineColor = kOutline;
    return label;
}

engine::Image* AddImage(engine::Transform& parent, const std::string& name, Vector2 position, Vector2 size,
                        std::shared_ptr<engine::Sprite> sprite, Color color, bool blocks) {
    auto* image =
        AddRect(parent, name, {0.5f, 0.5f}, position, size)->gameObject().AddComponent<engine::Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    image->raycastTarget = blocks;
    return image;
}

engine::GameObject* AddButton(engine::Transform& parent, const std::string& name, Vector2 position,
                              const std::string& label, Color color, std::function<void()> onClick,
                              Vector2 size) {
    auto face = Art::RoundedRect(static_cast<int>(size.x), static_cast<int>(size.y), 30);
    engine::Image* button = AddImage(parent, name, position, size, face, color, true);
    button->gameObject().AddComponent<engine::Button>()->onClick.AddListener(std::move(onClick));
    AddText(button->transform(), "Label", {0, 0}, size, 52, label);
    return &button->gameObject();
}

engine::Slider* AddProgressBar(engine::Transform& parent, const std::string& name, Vector2 position,
                               Vector2 size) {
    // Half the height rounds the ends into half circles: a bar 40 high gets a radius of 20.
    const int radius = static_cast<int>(size.y / 2);
    auto track = Art::RoundedRect(static_cast<int>(size.x), static_cast<int>(size.y), radius);
    engine::Image* back = AddImage(parent, name, position, size, track, Color::Hex(0x161B27));
    // The fill has the track's own shape and size and is revealed by fillAmount, so a partly full
    // bar shows a part of that shape, not a squeezed copy.
    engine::Image* fill = AddImage(back->transform(), "Fill", {0, 0}, size, track, kGold);
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    auto* bar = back->gameObject().AddComponent<engine::Slider>();
    bar->fillRect = fill->rectTransform();
    bar->interactable = false;
    bar->SetValueWithoutNotify(0);
    return bar;
}

engine::Transform& AddPanel(engine::Transform& canvas, const std::string& name,
                            engine::Ref<engine::GameObject>& field, float cardHeight) {
    engine::Image* backdrop =
        AddImage(canvas, name, {0, 0}, {1080, 1920}, nullptr, Color::Hex(0x000000, 0.6f), true);
    field = &backdrop->gameObject();
    // The card takes no touches itself: a press beside its buttons lands on the backdrop. As the
    // backdrop's child, it is hidden and shown together with it.
    engine::Image* card = AddImage(backdrop->transform(), "Card", {0, 0}, {860, cardHeight},
                                   Art::RoundedRect(860, static_cast<int>(cardHeight), 48), kPanel);
    backdrop->gameObject().SetActive(false);
    // Added hidden, so it sounds when the panel is shown and not as the screen is built.
    backdrop->gameObject().AddComponent<ShowAudioAnimation>();
    return card->transform();
}

}  // namespace tarrow::Widgets
