/*
 * Builds a text link and a hidden full-screen dialog under the given root, and wires both through
 * one OpenConsent that sits on the dialog. Opening shows the dialog and stops time; closing
 * restarts time and hides it. The button handlers hold their own references and test them before
 * use.
 */
#include "shell/PrivacyControl.h"

#include "kit/ArtKit.h"
#include "kit/SceneUi.h"
#include "platform/engine/GameObject.h"
#include "platform/render/UI.h"

namespace PrivacyControl {

Ref<OpenConsent> Add(const Ref<Transform>& root, glm::vec2 pos) {
    using namespace SceneUi;
    auto link = MakeText(root, "PrivacyButton", "Privacy", pos, {360, 80}, 40, ArtKit::Hex(0x5B8DEF));
    // The text is the button's only graphic, so it has to take the touches itself.
    link->raycastTarget = true;
    auto linkButton = link->gameObject()->AddComponent<Button>();
    linkButton->targetGraphic = link;

    // The dialog's dim backdrop covers the screen and takes its touches.
    auto panel = MakeImage(root, "PrivacyDialog", ArtKit::Solid(ArtKit::Hex(0x2B1F45, 0.55f)), {0, 0}, {0, 0}, true);
    // The image is made with zero size; stretching is what makes it fill the root.
    Stretch(RefCast<RectTransform>(panel->transform()));
    auto consent = panel->gameObject()->AddComponent<OpenConsent>();
    auto card = MakeImage(panel->transform(), "PrivacyCard", ArtKit::DialogPanel(Accent()), {0, 0}, {860, 760});
    auto c = card->transform();
    MakeText(c, "PrivacyTitle", "Your privacy", {0, 250}, {760, 110}, 72, Accent());
    MakeText(c, "PrivacyBody", "Our privacy policy tells how Kelvaro and its ad partners use data.", {0, 105},
             {740, 170}, 44, Ink())
        ->bold = false;

    Ref<OpenConsent> ref = consent;
    Ref<GameObject> dialog = panel->gameObject();
    MakeLabelButton(c, "PrivacyPolicyButton", "Read the policy", Accent(), {0, -75}, {600, 140},
                    [ref] { if (ref) ref->OpenPrivacyPolicyLink(); }, 56);
    MakeLabelButton(c, "PrivacyCloseButton", "Close", Reject(), {0, -240}, {400, 115},
                    [ref, dialog] {
                        if (ref) ref->ResumeGame();
                        if (dialog) dialog->SetActive(false);
                    },
                    50);
    linkButton->onClick.AddListener([ref, dialog] {
        if (dialog) dialog->SetActive(true);
        if (ref) ref->StopGame();
    });
    // Hidden last, once its contents are built and wired.
    dialog->SetActive(false);
    return consent;
}

}  // namespace PrivacyControl
