// The ad test panel's scene: a grid of pill buttons, one per handler, in three columns (show,
// load, hide) plus the full-screen kinds, and a home button to the main menu.
#include "ads/AdServices.h"
#include "ads/GMAdsManager.h"
#include "ads/GMAdsmanagerDemo.h"
#include "ads/GameWork/Scripts/RewardBaseUnlock.h"
#include "kit/ArtKit.h"
#include "kit/SceneBuilders.h"
#include "kit/SceneNames.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/render/UI.h"

void GMAdsmanagerDemo::BuildScene() {
    using namespace SceneUi;
    // Opened on its own (for example from a script), the panel brings the ad services with it.
    AdServices::MakeAdServices();

    auto root = SceneBuilders::MakeScreen(ArtKit::Hex(0xEDE7FF), KitBackground::Lavender);
    MakeText(root, "Title", "Ad test panel", {0, 700}, {1000, 120}, 80, Ink());

    // The panel component sits on an object of its own, and the buttons below reach it through
    // this Ref.
    auto panel = GameObject::Create("AdTestPanel")->AddComponent<GMAdsmanagerDemo>();
    // Pairs a caption with a pointer to the member function it runs; a null label marks an empty
    // cell.
    struct Entry {
        const char* label;
        void (GMAdsmanagerDemo::*handler)();
    };
    const Entry rows[][3] = {
        {{"Load SB1", &GMAdsmanagerDemo::LoadSmallBanner1},
         {"Show SB1", &GMAdsmanagerDemo::ShowSmallBanner1},
         {"Hide SB1", &GMAdsmanagerDemo::HideSmallBanner1}},
        {{"Load SB2", &GMAdsmanagerDemo::LoadSmallBanner2},
         {"Show SB2", &GMAdsmanagerDemo::ShowSmallBanner2},
         {"Hide SB2", &GMAdsmanagerDemo::HideSmallBanner2}},
        {{"Load MB", &GMAdsmanagerDemo::LoadMediumeBanner},
         {"Show MB", &GMAdsmanagerDemo::ShowMediumeBanner},
         {"Hide MB", &GMAdsmanagerDemo::HideMediumeBanner}},
        {{"Load Inter", &GMAdsmanagerDemo::LoadInterstitial},
         {"Show Inter", &GMAdsmanagerDemo::ShowInterstitial},
         {"App open", &GMAdsmanagerDemo::ShowAppOpen}},
        {{"Load RV", &GMAdsmanagerDemo::LoadRewadedVid},
         {"Show RV", &GMAdsmanagerDemo::ShowRewadedVid},
         {"Load AO", &GMAdsmanagerDemo::LoadAppOpen}},
        {{"Load RI", &GMAdsmanagerDemo::LoadInt_RewadedVid},
         {"Show RI", &GMAdsmanagerDemo::ShowInt_RewadedVid},
         {nullptr, nullptr}},
    };
    // Colours go by column, not by action, so "App open" and "Load AO" share the third colour with
    // the hide buttons.
    const glm::vec4 colours[3] = {ArtKit::Hex(0x7FC8A9), ArtKit::Hex(0x8E7CC3), ArtKit::Hex(0xF28B82)};
    // The bounds are written out by hand and must match the six rows of three above; a new row
    // needs the limit raised too.
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 3; ++c) {
            const Entry& e = rows[r][c];
            if (!e.label) continue;
            // Columns fall at x = -340, 0 and 340. Rows start at y = 480 and step down by 170, so
            // the sixth (r = 5) is at 480 - 850 = -370.
            glm::vec2 pos{(c - 1) * 340.0f, 480.0f - r * 170.0f};
            // Copied out of the table for the lambda to capture by value, since rows is a local
            // array that is gone by the time a button is pressed.
            auto handler = e.handler;
            std::string name = e.label;
            // Object names carry no spaces: "Load SB1" becomes "LoadSB1", while the caption keeps
            // its space.
            std::erase(name, ' ');
            MakeLabelButton(
                root, name, e.label, colours[c], pos, {320, 130},
                [panel, handler] {
                    if (panel) (panel.get()->*handler)();
                },
                46);
        }
    }
    // A locked entry: a rewarded advert opens it for good, and the next press opens it.
    auto entry = MakeLabelButton(root, "LockedEntry", "Secret board", ArtKit::Hex(0xF6B26B), {-170, -480},
                                 {420, 140}, {}, 50);
    // RewardBaseUnlock::Start reads the fields set below, so they have to be in place before it
    // runs.
    auto unlock = entry->gameObject()->AddComponent<GameWork::Scripts::RewardBaseUnlock>();
    unlock->modeId = "Demo";
    // Keeps the id at 0; otherwise Start would replace it with the sibling index, and the stored
    // unlock would depend on the order of the objects.
    unlock->isManualIdSelect = true;
    unlock->id = 0;
    // Only the starting value: Start replaces it with the stored state once the entry has been
    // unlocked.
    unlock->isLocked = true;
    unlock->lockedObj = [](Ref<Transform> parent) {
        return MakeImage(parent, "LockMark", ArtKit::RoundButton(KitIcon::Lock, ArtKit::Hex(0x6D5A8F)),
                         {0, 0}, {96, 96}, false)
            ->gameObject();
    };
    unlock->position = {170, 40, 0};
    auto opened = MakeText(root, "Opened", "Board opened!", {250, -480}, {380, 120}, 52, Accept());
    opened->gameObject()->SetActive(false);
    Ref<GameObject> openedGo = opened->gameObject();
    // A press on an unlocked entry shows the text and asks for no advert. On a locked one it
    // requests a rewarded advert, or does nothing when there is no manager.
    entry->onClick.AddListener([unlock, openedGo] {
        if (!unlock) return;
        if (!unlock->isLocked) {
            if (openedGo) openedGo->SetActive(true);
            return;
        }
        if (auto ads = GMAdsManager::Instance())
            ads->ShowBothRewarded([unlock] {
                if (unlock) unlock->UnlockedLevel();
            });
    });

    MakeButton(root, "Home", ArtKit::RoundButton(KitIcon::Home, Accent()), {0, -640}, {170, 170},
               [] { SceneManager::LoadScene(SceneNames::kMainMenu); });
}
