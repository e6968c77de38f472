#include "shell/LoadingOverlay.h"

#include "kit/SceneUi.h"
#include "kit/ArtKit.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Animation.h"
#include "platform/render/Texture2D.h"
#include "platform/render/UI.h"

namespace LoadingOverlay {

Ref<Loading> Make(const Ref<Transform>& parent, int loadLevel, float fillSeconds) {
    using namespace SceneUi;
    Ref<Transform> host = parent;
    if (!host) host = MakeCanvas("LoadingCanvas", 500)->transform();

    // The dim backdrop blocks touches to the screen behind while the scene changes.
    auto root = MakeImage(host, "Loading", ArtKit::Solid(ArtKit::Hex(0x2B1F45, 0.6f)), {0, 0}, {0, 0}, true);
    Stretch(RefCast<RectTransform>(root->transform()));
    auto loading = root->gameObject()->AddComponent<Loading>();
    loading->isMM = true;  // the scene's own interface stays as it is
    loading->LoadLevel = loadLevel;

    auto card = MakeImage(root->transform(), "LoadingCard", ArtKit::Panel(), {0, 0}, {620, 520});
    auto spinner = MakeImage(card->transform(), "LoadingFrame", ArtKit::SpinnerFrames().front(), {0, 80}, {200, 200},
                             false);
    spinner->preserveAspect = true;
    MakeText(card->transform(), "LoadingLabel", "Loading...", {0, -70}, {560, 90}, 56, Ink());
    MakeImage(card->transform(), "LoadingBarFrame", ArtKit::ProgressFrame(480, 48), {0, -170}, {480, 48}, false);
    auto fill = MakeImage(card->transform(), "LoadingBarFill", ArtKit::ProgressFill(Accent(), 480, 48), {0, -170},
                          {480, 48}, false);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillAmount = 0.0f;

    loading->Load = spinner->gameObject();
    loading->FilImg = fill->gameObject();
    loading->loadimg = ArtKit::SpinnerFrames();

    // The overlay's animation drives it: the frame loop at once, the bar over fillSeconds, and
    // the load when the bar is full.
    auto animator = root->gameObject()->AddComponent<Animator>();
    AnimationClipData clip;
    clip.name = "Fill";
    clip.length = fillSeconds;
    Ref<Loading> ref = loading;
    AnimationClipData::Curve curve;
    curve.property = AnimationClipData::Property::Custom;
    curve.keys = {{0.0f, {0, 0, 0, 0}}, {fillSeconds, {1, 0, 0, 0}}};
    curve.custom = [ref](glm::vec4 v) {
        if (ref) ref->Filing = v.x;
    };
    clip.curves.push_back(std::move(curve));
    clip.events.push_back({0.0f, [ref] {
                               if (ref) ref->loadReload();
                           }});
    if (loadLevel >= 0)
        clip.events.push_back({fillSeconds, [ref] {
                                   if (ref) ref->BarFil();
                               }});
    animator->states["Fill"] = std::move(clip);
    animator->defaultState = "Fill";
    return loading;
}

ObjectTemplate Template(int loadLevel, float fillSeconds) {
    return [loadLevel, fillSeconds](Ref<Transform> parent) -> Ref<GameObject> {
        auto loading = Make(parent, loadLevel, fillSeconds);
        Ref<Transform> top = loading->transform();
        while (top->parent()) top = top->parent();
        return top->gameObject();
    };
}

}  // namespace LoadingOverlay
