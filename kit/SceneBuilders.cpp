/*
 * Assembles scene pieces from the SceneUi helpers and ArtKit pictures, and returns references for
 * the scene to bind. MakeCompletionDialog builds on MakeDialog and fills its panel, measuring the
 * upper contents down from the panel's top edge and the buttons from nextY.
 */
#include "kit/SceneBuilders.h"

namespace SceneBuilders {

using namespace SceneUi;

Ref<Transform> MakeScreen(glm::vec4 cameraColour, KitBackground background) {
    MakeCamera(cameraColour);
    auto root = MakeCanvas("Canvas")->transform();
    MakeBackdrop(root, "Background", ArtKit::Background(background));
    return root;
}

Ref<SpriteRenderer> MakeWorldBackdrop(const std::string& name, const SpriteRef& sprite, float z, int order,
                                      const Ref<Transform>& parent) {
    auto go = GameObject::Create(name, parent);
    go->transform()->SetPosition({0.0f, 0.0f, z});
    auto renderer = go->AddComponent<SpriteRenderer>();
    renderer->sprite = sprite;
    renderer->drawSize = {6.0f, 10.7f};  // the 2D camera shows 10 units high, up to 5.6 wide
    renderer->sortingOrder = order;
    return renderer;
}

Ref<ParticleSystem> MakeConfetti(const ConfettiDef& def) {
    // The parent's transform type decides between canvas and world placement; an empty parent
    // means world.
    const bool ui = def.parent && RefCast<RectTransform>(def.parent);
    auto go = GameObject::Create(def.name, def.parent, ui);
    if (ui) {
        go->SetLayer(kUILayer);
        // Only x and y of the position are used on a canvas.
        RefCast<RectTransform>(go->transform())->SetAnchoredPosition(glm::vec2(def.position));
    } else {
        go->transform()->SetLocalPosition(def.position);
    }
    auto particles = go->AddComponent<ParticleSystem>();
    particles->style = ParticleSystem::Style::Confetti;
    particles->burstCount = def.burstCount;
    particles->scale = def.scale;
    particles->duration = def.duration;
    particles->loop = def.loop;
    particles->playOnAwake = def.playOnAwake;
    // Activation is set last, after every particle setting is in place.
    go->SetActive(def.active);
    return particles;
}

Dialog MakeDialog(const Ref<Transform>& canvas, const std::string& name, const std::string& panelName,
                  glm::vec4 accent, glm::vec2 size) {
    // The zero size is a placeholder, because Stretch then fits the backdrop to the canvas.
    auto backdrop = MakeImage(canvas, name, ArtKit::Solid(ArtKit::Hex(DialogLayout::kDimColour, DialogLayout::kDimAlpha)),
                              {0, 0}, {0, 0}, true);
    Stretch(RefCast<RectTransform>(backdrop->transform()));
    // The picture already carries the 0.62 alpha, so this tint is a separate fade factor: 0 hides
    // the backdrop and 1 gives the full dimming.
    backdrop->color.a = 0.0f;
    auto panel = MakeImage(backdrop->transform(), panelName, ArtKit::DialogPanel(accent), {0, 0}, size, true);
    // A 900 wide panel resting here has its left edge at 1260 - 450 = 810, right of the canvas
    // centre.
    panel->transform()->SetLocalPosition({DialogLayout::kClosedX, 0, 0});
    backdrop->gameObject()->SetActive(false);
    return {backdrop->gameObject(), panel->transform()};
}

CompletionDialog MakeCompletionDialog(const Ref<Transform>& canvas, const CompletionDialogDef& def) {
    const std::string& p = def.prefix;
    CompletionDialog dialog;
    // Fills the Dialog base part in place; the panel reference below needs this done first.
    static_cast<Dialog&>(dialog) = MakeDialog(canvas, p + "CompleteDialog", p + "CompletePanel", def.accent, def.size);
    const Ref<Transform>& panel = dialog.panel;
    // Panel coordinates start at its centre, so a height of 1000 gives top 500 and puts the title
    // at y 340.
    const float top = def.size.y / 2.0f;
    MakeText(panel, p + "CompleteTitle", def.title, {0, top - 160}, {820, 130}, def.titleSize, Ink());
    // Pictures past the third are ignored, and fewer than three fill the row from the left without
    // recentring.
    for (std::size_t i = 0; i < def.pictures.size() && i < 3; ++i) {
        const bool raised = def.raiseMiddle && i == 1;
        const float side = raised ? 190.0f : (def.raiseMiddle ? 150.0f : 170.0f);
        // With raiseMiddle and top 500, the side pictures sit at x -190 and 190, y 150, and the
        // middle one at x 0, y 180.
        MakeImage(panel, p + "CompletePicture" + std::to_string(i), def.pictures[i],
                  {(float(i) - 1.0f) * (def.raiseMiddle ? 190.0f : 200.0f), top - (raised ? 320.0f : def.raiseMiddle ? 350.0f : 330.0f)},
                  {side, side}, false);
    }
    if (!def.line.empty())
        MakeText(panel, p + "CompleteLine", def.line, {0, top - 480}, {800, 70}, 40, {0.42f, 0.36f, 0.55f, 1.0f});
    dialog.next = MakeLabelButton(panel, p + "NextBoardButton", def.nextLabel, def.nextColour, {0, def.nextY}, {580, 170});
    // With nextY -100 the row is centred at -320, leaving 50 units between the 170 high buttons.
    const float rowY = def.nextY - 220.0f;
    dialog.replay = MakeButton(panel, p + "ReplayButton", ArtKit::RoundButton(KitIcon::Replay, ArtKit::Hex(0x5BC0EB), 160),
                               {-150, rowY}, {170, 170});
    dialog.home = MakeButton(panel, p + "DialogHomeButton", ArtKit::RoundButton(KitIcon::Home, ArtKit::Hex(0x9B7BFF), 160),
                             {150, rowY}, {170, 170});
    return dialog;
}

Ref<Button> MakeBackButton(const Ref<Transform>& parent, const std::string& name, std::function<void()> onClick,
                           float size) {
    // The picture is always drawn at 160 pixels; size changes only the button's extent on the
    // canvas.
    return MakeButton(parent, name, ArtKit::RoundButton(KitIcon::Back, ArtKit::Hex(0x9B7BFF), 160), {-420, kTopRowY},
                      {size, size}, std::move(onClick));
}

}  // namespace SceneBuilders
