/*
 * Builds two loading overlays from one shared card and attaches the component that runs each. The
 * phone-case one fills itself from its own coroutine. The other is driven by an Animator clip
 * built here, whose curve writes Filing and whose events start the frame loop and, if a scene is
 * wanted, the timed load. Template wraps that second kind for callers that create it later.
 */
#include "shell/LoadingOverlay.h"

#include "kit/SceneUi.h"
#include "kit/ArtKit.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Animation.h"
#include "platform/render/Texture2D.h"
#include "platform/render/UI.h"
#include "shell/LoadingMobileCase.h"

namespace LoadingOverlay {

namespace {
// The card both overlays show: a dim full-screen backdrop (it blocks touches to the screen behind)
// with a panel, the spinner, a label and the progress bar.
struct Card {
    // The parts the callers hand to their component: root carries the whole card, spinner shows
    // the frames and fill is the moving bar.
    Ref<Image> root, spinner, fill;
};
Card MakeCard(const Ref<Transform>& parent, const std::string& prefix, const std::string& label, glm::vec4 accent) {
    using namespace SceneUi;
    Ref<Transform> host = parent;
    // An empty parent means the card gets its own canvas, which MakeMobileCase relies on when it
    // climbs to the top.
    if (!host) host = MakeCanvas(prefix + "Canvas", 500)->transform();
    Card c;
    c.root = MakeImage(host, prefix, ArtKit::Solid(ArtKit::Hex(0x2B1F45, 0.6f)), {0, 0}, {0, 0}, true);
    // The image is created with size zero, so this stretch is what gives the backdrop its
    // full-screen extent.
    Stretch(RefCast<RectTransform>(c.root->transform()));
    auto card = MakeImage(c.root->transform(), prefix + "Card", ArtKit::Panel(), {0, 0}, {620, 520});
    c.spinner = MakeImage(card->transform(), prefix + "Frame", ArtKit::SpinnerFrames().front(), {0, 80}, {200, 200},
                          false);
    c.spinner->preserveAspect = true;
    MakeText(card->transform(), prefix + "Label", label, {0, -70}, {560, 90}, 56, Ink());
    MakeImage(card->transform(), prefix + "BarFrame", ArtKit::ProgressFrame(480, 48), {0, -170}, {480, 48}, false);
    c.fill = MakeImage(card->transform(), prefix + "BarFill", ArtKit::ProgressFill(accent, 480, 48), {0, -170},
                       {480, 48}, false);
    // Filled mode makes fillAmount decide how much of the bar shows; it starts at 0 and the
    // overlay's Update then writes Filing into it.
    c.fill->type = Image::Type::Filled;
    c.fill->fillMethod = Image::FillMethod::Horizontal;
    c.fill->fillAmount = 0.0f;
    return c;
}
}  // namespace

Ref<LoadingMobileCase> MakeMobileCase(const std::string& label, glm::vec4 accent) {
    const Card c = MakeCard({}, "CaseLoading", label, accent);
    // The overlay takes its whole canvas away once its bar is full.
    Ref<Transform> top = c.root->transform();
    while (top->parent()) top = top->parent();
    auto overlay = top->gameObject()->AddComponent<LoadingMobileCase>();
    overlay->Load = c.spinner->gameObject();
    overlay->FilImg = c.fill->gameObject();
    overlay->loadimg = ArtKit::SpinnerFrames();
    return overlay;
}

Ref<Loading> Make(const Ref<Transform>& parent, int loadLevel, float fillSeconds) {
    const Card c = MakeCard(parent, "Loading", "Loading...", SceneUi::Accent());
    auto root = c.root;
    auto spinner = c.spinner;
    auto fill = c.fill;
    auto loading = root->gameObject()->AddComponent<Loading>();
    loading->isMM = true;  // the scene's own interface stays as it is
    loading->LoadLevel = loadLevel;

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
    // Only x is read by the curve's callback: 0 at the start and 1 at fillSeconds, the range
    // fillAmount expects.
    curve.keys = {{0.0f, {0, 0, 0, 0}}, {fillSeconds, {1, 0, 0, 0}}};
    curve.custom = [ref](glm::vec4 v) {
        if (ref) ref->Filing = v.x;
    };
    clip.curves.push_back(std::move(curve));
    clip.events.push_back({0.0f, [ref] {
                               if (ref) ref->loadReload();
                           }});
    // Position 0 is a valid scene, so only negative values skip the load. With fillSeconds 1 the
    // scene loads at about 1 + 1.2 = 2.2 s, as BarFil adds its own delay.
    if (loadLevel >= 0)
        clip.events.push_back({fillSeconds, [ref] {
                                   if (ref) ref->BarFil();
                               }});
    // The clip is moved away here, so its curves and events must all be added before this line.
    animator->states["Fill"] = std::move(clip);
    animator->defaultState = "Fill";
    return loading;
}

ObjectTemplate Template(int loadLevel, float fillSeconds) {
    // Captures both numbers by value, so the template can be kept and called later; each call
    // builds a fresh overlay.
    return [loadLevel, fillSeconds](Ref<Transform> parent) -> Ref<GameObject> {
        auto loading = Make(parent, loadLevel, fillSeconds);
        // With an empty parent the climb ends at the canvas made for this overlay, so the caller
        // gets the canvas along with the card.
        Ref<Transform> top = loading->transform();
        while (top->parent()) top = top->parent();
        return top->gameObject();
    };
}

}  // namespace LoadingOverlay
