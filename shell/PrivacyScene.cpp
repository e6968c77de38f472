// The privacy screen: the logo at the top, a short friendly text, the policy link and the accept
// and reject buttons. On a returning start only the logo shows, centred, for 1 s.
#include "kit/ArtKit.h"
#include "kit/SceneBuilders.h"
#include "shell/PrivacyPolicy.h"
#include "shell/ShellScenes.h"

namespace ShellScenes {

namespace {
constexpr KitBackground kBackdrop = KitBackground::Lavender;
}  // namespace

void PaintPrivacyAhead() {
    ArtKit::Logo();
    ArtKit::Background(kBackdrop, true);
}

void BuildPrivacy() {
    using namespace SceneUi;
    auto root = SceneBuilders::MakeScreen(ArtKit::Hex(0xF3EEFF), kBackdrop);

    auto logo = MakeImage(root, "Logo", ArtKit::Logo(), {0, 560}, {720, 420}, false);
    logo->preserveAspect = true;

    // A returning player never sees the panel: its picture is made only for a player it asks, on
    // a worker while the rest of the screen builds.
    auto panel = MakeImage(root, "PrivacyPanel",
                           PrivacyPolicy::Accepted() ? nullptr : ArtKit::Panel(ArtKit::Hex(0xFFFFFF, 0.96f), 48, true),
                           {0, -250}, {900, 900});
    auto p = panel->transform();
    MakeText(p, "Title", "Welcome!", {0, 330}, {800, 110}, 84, Accent());
    MakeText(p, "Body",
             "Before you start popping, please read how we look after your data and accept our privacy policy.",
             {0, 150}, {780, 260}, 46, Ink())
        ->bold = false;

    auto manager = GameObject::Create("PrivacyPolicy");
    auto policy = manager->AddComponent<PrivacyPolicy>();
    policy->logo = logo->gameObject();
    policy->parentObj = panel->gameObject();
    Ref<PrivacyPolicy> ref = policy;

    auto link = MakeText(p, "PrivacyLink", "Read the privacy policy", {0, -10}, {700, 90}, 48,
                         ArtKit::Hex(0x5B8DEF));
    link->raycastTarget = true;
    auto linkButton = link->gameObject()->AddComponent<Button>();
    linkButton->targetGraphic = link;
    linkButton->onClick.AddListener([ref] { if (ref) ref->GoTOPrivacyLink(); });

    MakeLabelButton(p, "AcceptButton", "Accept", Accept(), {0, -180}, {620, 160},
                    [ref] { if (ref) ref->PrivacyAccepted(); }, 70);
    MakeLabelButton(p, "RejectButton", "No thanks", Reject(), {0, -350}, {460, 120},
                    [ref] { if (ref) ref->PrivacyRejected(); }, 52);
}

}  // namespace ShellScenes
