/*
 * Builds interface objects in code, each helper adding one layer to a simpler one. A rectangle on
 * the interface layer is the base; images and labels add a component to it, and buttons and
 * toggles are built on images that take the pointer. Nothing is kept here between calls: the
 * caller gets the component back and can go on changing it, as the helpers themselves do with each
 * other's results.
 */
#include "kit/SceneUi.h"

#include "kit/ArtKit.h"

namespace SceneUi {

Ref<Canvas> MakeCanvas(const std::string& name, int sortingOrder) {
    auto go = GameObject::Create(name, {}, true);
    go->SetLayer(kUILayer);
    if (auto rect = RefCast<RectTransform>(go->transform())) rect->SetSizeDelta({Canvas::kReferenceWidth, Canvas::kReferenceHeight});
    auto canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

Ref<RectTransform> MakeRect(const Ref<Transform>& parent, const std::string& name, glm::vec2 pos, glm::vec2 size) {
    // The last argument must stay true: the cast below needs a RectTransform, and its result is
    // used without a check.
    auto go = GameObject::Create(name, parent, true);
    go->SetLayer(kUILayer);
    auto rect = RefCast<RectTransform>(go->transform());
    rect->SetAnchoredPosition(pos);
    rect->SetSizeDelta(size);
    return rect;
}

void Stretch(const Ref<RectTransform>& rect) {
    // With the anchors on opposite corners, the size delta is added to the parent's size, so zero
    // means exactly as large: under a 1080 x 1920 parent the rectangle is 1080 x 1920.
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->SetAnchoredPosition({0.0f, 0.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
}

Ref<Image> MakeImage(const Ref<Transform>& parent, const std::string& name, const SpriteRef& sprite, glm::vec2 pos,
                     glm::vec2 size, bool blocks) {
    auto rect = MakeRect(parent, name, pos, size);
    auto image = rect->gameObject()->AddComponent<Image>();
    image->sprite = sprite;
    image->raycastTarget = blocks;
    // A sprite with a border is sliced, so its corners keep their shape at sizes other than its
    // own.
    if (sprite && sprite->border != glm::vec4(0.0f)) image->type = Image::Type::Sliced;
    return image;
}

Ref<Image> MakeBackdrop(const Ref<Transform>& parent, const std::string& name, const SpriteRef& sprite, glm::vec4 colour) {
    auto image = MakeImage(parent, name, sprite, {0, 0}, {0, 0}, false);
    // Replaces the zero position and size passed above, which only fill the arguments.
    Stretch(RefCast<RectTransform>(image->transform()));
    // Must follow MakeImage, which puts the object on the interface layer; left there, the
    // backdrop would count as interface.
    image->gameObject()->SetLayer(0);
    image->color = colour;
    return image;
}

Ref<Text> MakeText(const Ref<Transform>& parent, const std::string& name, const std::string& text, glm::vec2 pos,
                   glm::vec2 size, float fontSize, glm::vec4 colour) {
    auto rect = MakeRect(parent, name, pos, size);
    auto label = rect->gameObject()->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = colour;
    return label;
}

Ref<Button> MakeButton(const Ref<Transform>& parent, const std::string& name, const SpriteRef& sprite, glm::vec2 pos,
                       glm::vec2 size, std::function<void()> onClick) {
    auto image = MakeImage(parent, name, sprite, pos, size, true);
    image->preserveAspect = true;
    auto button = image->gameObject()->AddComponent<Button>();
    button->targetGraphic = image;
    // An empty handler is not added, so the button can be made first and given its listener later.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    return button;
}

Ref<Button> MakeLabelButton(const Ref<Transform>& parent, const std::string& name, const std::string& label,
                            glm::vec4 colour, glm::vec2 pos, glm::vec2 size, std::function<void()> onClick,
                            float fontSize) {
    // The pill is painted at half the button's size, fractions dropped, and scaled up when drawn:
    // a 600 x 160 button asks for 300 x 80.
    auto button = MakeButton(parent, name, ArtKit::PillButton(colour, int(size.x / 2), int(size.y / 2)), pos, size,
                             std::move(onClick));
    // Undoes MakeButton's setting, so the pill fills the whole rectangle its label is laid out in.
    RefCast<Image>(button->targetGraphic)->preserveAspect = false;
    auto text = MakeText(button->transform(), name + "Label", label, {0, 6}, size, fontSize, {1, 1, 1, 1});
    // The outline is the pill's colour at 60% brightness and fully opaque, which sets the white
    // letters off from the pill.
    text->outlineColor = glm::vec4(colour.r * 0.6f, colour.g * 0.6f, colour.b * 0.6f, 1.0f);
    return button;
}

Ref<Toggle> MakeToggle(const Ref<Transform>& parent, const std::string& name, const SpriteRef& background,
                       const SpriteRef& check, glm::vec2 pos, glm::vec2 size) {
    auto bg = MakeImage(parent, name, background, pos, size, true);
    bg->preserveAspect = true;
    auto toggle = bg->gameObject()->AddComponent<Toggle>();
    toggle->targetGraphic = bg;
    // The check mark doesn't block the pointer, so a press over it still reaches the background
    // that carries the toggle.
    auto mark = MakeImage(bg->transform(), name + "Check", check, {0, 0}, size, false);
    mark->preserveAspect = true;
    toggle->graphic = mark;
    return toggle;
}

Ref<Camera> MakeCamera(glm::vec4 background) {
    auto go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    auto camera = go->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5.0f;
    camera->backgroundColor = background;
    return camera;
}

glm::vec4 Ink() { return ArtKit::Hex(0x4A3B6B); }
glm::vec4 Accept() { return ArtKit::Hex(0x5CCB8A); }
glm::vec4 Reject() { return ArtKit::Hex(0xFF8A80); }
glm::vec4 Accent() { return ArtKit::Hex(0x9B7BFF); }

}  // namespace SceneUi
