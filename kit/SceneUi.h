// Small helpers for scene setups that build user interface in code: a canvas, images, labels,
// buttons and toggles placed in canvas units (1080 x 1920, origin at the centre). Every element
// is on the user-interface layer, so "is the pointer over the interface" sees it; backdrops that
// must not count as interface are made with `blocks = false`.
#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture2D.h"
#include "platform/render/UI.h"

namespace SceneUi {

inline constexpr int kUILayer = 5;

// The ad manager's small banner stays at the top of every scene after the main menu (320 x 50 dp,
// about 960 x 150 canvas units): scenes keep this band at the top of the canvas free of controls
// and titles, so nothing the player needs sits under the banner.
inline constexpr float kTopBannerBand = 160.0f;
// The first row under the banner band: centres of its buttons (up to 150 tall) and titles.
inline constexpr float kTopRowY = 960.0f - kTopBannerBand - 100.0f;

// A root canvas object spanning the reference canvas.
Ref<Canvas> MakeCanvas(const std::string& name, int sortingOrder = 0);
// A UI object with a rectangle at `pos` of `size` under `parent`.
Ref<RectTransform> MakeRect(const Ref<Transform>& parent, const std::string& name, glm::vec2 pos, glm::vec2 size);
// Anchors a rectangle to its parent's whole area.
void Stretch(const Ref<RectTransform>& rect);

Ref<Image> MakeImage(const Ref<Transform>& parent, const std::string& name, const SpriteRef& sprite, glm::vec2 pos,
                     glm::vec2 size, bool blocks = true);
// A full-screen picture behind everything; it takes no pointer events.
Ref<Image> MakeBackdrop(const Ref<Transform>& parent, const std::string& name, const SpriteRef& sprite,
                        glm::vec4 colour = {1, 1, 1, 1});
Ref<Text> MakeText(const Ref<Transform>& parent, const std::string& name, const std::string& text, glm::vec2 pos,
                   glm::vec2 size, float fontSize, glm::vec4 colour);
// A button with its picture; `onClick` runs on a click.
Ref<Button> MakeButton(const Ref<Transform>& parent, const std::string& name, const SpriteRef& sprite, glm::vec2 pos,
                       glm::vec2 size, std::function<void()> onClick = {});
// A pill button with a label over it.
Ref<Button> MakeLabelButton(const Ref<Transform>& parent, const std::string& name, const std::string& label,
                            glm::vec4 colour, glm::vec2 pos, glm::vec2 size, std::function<void()> onClick = {},
                            float fontSize = 64.0f);
// A toggle: a background picture and a check picture shown while on.
Ref<Toggle> MakeToggle(const Ref<Transform>& parent, const std::string& name, const SpriteRef& background,
                       const SpriteRef& check, glm::vec2 pos, glm::vec2 size);

// The scene's camera (2D, tagged "MainCamera") with a background colour.
Ref<Camera> MakeCamera(glm::vec4 background);

// Common colours of the shell screens.
glm::vec4 Ink();       // dark text
glm::vec4 Accept();    // a friendly green
glm::vec4 Reject();    // a soft coral
glm::vec4 Accent();    // the Kelvaro violet

}  // namespace SceneUi
