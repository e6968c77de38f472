// ThemedTwinScene: the scene of a mode run by a twin level manager (Varnel, dinosaurs), built once.
//
// World: the mode's backdrop, the boards (one shown at a time) and the confetti. Canvases, bottom
// to top: the in-play bar (home, and what the mode adds), the selection (title, back to the main
// menu, the level cards, settings, rating and exit), the top bar with the coin label, the loading
// screen, then the panels. The mode's scene file gives its boards and look and adds its own parts
// through `extras`.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ads/GameWork/Scripts/RewardBaseUnlock.h"
#include "kit/SceneBuilders.h"
#include "kit/SceneNames.h"
#include "kit/SceneUi.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/render/Renderers.h"
#include "platform/render/UI.h"
#include "popit2d/LevelCardCoins.h"
#include "popit2d/ThemedScene.h"
#include "prefs_audio/SoundClips.h"
#include "shell/ExitPanel.h"
#include "shell/LoadingScreen.h"

namespace ThemedTwinScene {

struct ModeSetup {
    std::string prefix;  // object names start with it; also the unlock mode id
    std::string title;
    std::string subtitle;
    ThemedScene::Look look;
    glm::vec4 camera;
    KitBackground world;  // behind the boards
    std::uint32_t worldTint;
    const std::vector<ThemedScene::BoardDef>* boards;
    // The pops of the scene's own sound service.
    std::function<std::vector<SoundClip>()> pops = SoundClips::RandomPops;
};

// What the mode's own setup may still bind or add to.
template <class Manager>
struct Parts {
    Ref<Manager> manager;
    Ref<Transform> hud, selection, topBar, panels;
    Ref<Button> home, settings, exit;
    ThemedScene::Cards cards;
};

template <class Manager, class Board, class Sounds, class Facade, class Settings>
Parts<Manager> Build(const ModeSetup& mode, const std::function<void(Parts<Manager>&)>& extras = {}) {
    using namespace SceneUi;
    using ThemedScene::BoardDef;
    const auto& look = mode.look;
    const std::string& p = mode.prefix;
    Parts<Manager> parts;

    MakeCamera(mode.camera);
    // A service that lives for the whole run is made once (the dinosaurs'); the others are the scene's.
    if constexpr (requires { Sounds::EnsureOne(); }) {
        Sounds::EnsureOne();
    } else {
        SceneBuilders::MakeSoundService<Sounds>(p + "SoundManager", mode.pops(), SoundClips::Interface());
    }
    GameObject::Create(p + "GlobalVars")->AddComponent<Facade>();

    SceneBuilders::MakeWorldBackdrop(p + "World", ArtKit::Background(mode.world), 6.0f, -20)->color =
        ArtKit::Hex(mode.worldTint);

    Ref<Manager> m = GameObject::Create(p + "SelectionManager")->template AddComponent<Manager>();
    parts.manager = m;
    const std::vector<BoardDef>& defs = *mode.boards;
    const std::vector<BoardArt> arts = ThemedScene::DrawBoards(defs);
    for (std::size_t i = 0; i < defs.size(); ++i) {
        // The mode's backdrop stays behind every board: no background of its own.
        auto go = ThemedScene::MakeBoard(defs[i], arts[i]);
        auto board = go->template AddComponent<Board>();
        board->PopitsParent = go->transform();
        m->levels.push_back(go);
    }
    m->confettiParticles = ThemedScene::MakeConfetti(p + "Confetti");

    // ---- in play ---------------------------------------------------------------------------
    auto hud = MakeCanvas(p + "HudCanvas", 1);
    auto hudRoot = MakeRect(hud->transform(), p + "Hud", {0, 0}, {1080, 1920});
    parts.hud = hudRoot;
    m->Hud = hudRoot->gameObject();
    parts.home = MakeButton(hudRoot, p + "HomeButton", ArtKit::RoundButton(KitIcon::Home, look.accent, 160),
                            {-420, kTopRowY}, {150, 150}, [m] {
                                if (m) m->Home();
                            });

    // ---- the selection -----------------------------------------------------------------------
    auto menus = MakeCanvas(p + "MenuCanvas", 5);
    auto selection = MakeImage(menus->transform(), p + "Selection", ArtKit::Background(look.backdrop), {0, 0}, {0, 0});
    Stretch(RefCast<RectTransform>(selection->transform()));
    parts.selection = selection->transform();
    m->SelectionPanel = selection->gameObject();
    // The title sits between the back button and the coin label.
    MakeText(selection->transform(), p + "Title", mode.title, {-50, kTopRowY}, {540, 110}, 64, look.title);
    MakeText(selection->transform(), p + "Subtitle", mode.subtitle, {0, kTopRowY - 90}, {900, 60}, 38,
             look.title * glm::vec4(1, 1, 1, 0.8f))
        ->bold = false;
    SceneBuilders::MakeBackButton(selection->transform(), p + "BackButton",
                                  [] { SceneManager::LoadScene(SceneNames::kMainMenu); });
    Ref<Manager> mm = m;
    parts.cards = ThemedScene::MakeLevelCards(selection->transform(), p, defs, arts, look, 3, {300, 330},
                                              kTopRowY - 150);
    for (std::size_t k = 0; k < parts.cards.buttons.size(); ++k) {
        auto& button = parts.cards.buttons[k];
        auto unlock = button->gameObject()->template AddComponent<GameWork::Scripts::RewardBaseUnlock>();
        unlock->modeId = p;
        unlock->isManualIdSelect = true;
        unlock->id = int(k);
        unlock->isLocked = defs[k].locked;
        unlock->lockedObj = ThemedScene::LockMark({300, 330});
        button->onClick.AddListener([mm, k] {
            if (mm) mm->SelectLevel(int(k));
        });
    }
    const float rowY = -800.0f;
    parts.settings = MakeButton(selection->transform(), p + "SettingsButton",
                                ArtKit::RoundButton(KitIcon::Settings, look.accent, 160), {-220, rowY}, {150, 150},
                                [mm] {
                                    if (mm) mm->ShowSetting();
                                });
    MakeButton(selection->transform(), p + "RateButton", ArtKit::RoundButton(KitIcon::Star, ArtKit::Hex(0xFFC93C), 160),
               {0, rowY}, {150, 150}, [mm] {
                   if (mm) mm->ShowRatingbar();
               });
    parts.exit = MakeButton(selection->transform(), p + "ExitButton",
                            ArtKit::RoundButton(KitIcon::Exit, ArtKit::Hex(0xFF6F91), 160), {220, rowY}, {150, 150},
                            [mm] {
                                if (mm) mm->ShowExit();
                            });

    // ---- the coin label, over the selection and the play alike --------------------------------
    auto top = MakeCanvas(p + "TopCanvas", 8);
    parts.topBar = top->transform();
    m->coinsLable = ThemedScene::MakeCoinTag(top->transform(), p + "CoinsLabel", {355, kTopRowY}, 96);

    // ---- the loading screen and the panels ----------------------------------------------------
    auto loadingCanvas = MakeCanvas(p + "LoadingCanvas", 30);
    auto card = ThemedScene::MakeLoadingCard(loadingCanvas->transform(), p + "Loading", look, "Loading...");
    auto loading = loadingCanvas->gameObject()->template AddComponent<LoadingScreen>();
    loading->LoadingObject = card.root;
    loading->progressbar = card.fill;
    m->loadingScreen = loading;

    auto panels = MakeCanvas(p + "PanelCanvas", 40);
    parts.panels = panels->transform();
    Ref<Settings> settings = panels->gameObject()->template AddComponent<Settings>();
    m->SettingUI = ThemedScene::MakeSettingsPanel(
        panels->transform(), p + "Settings", look, [settings](const Ref<Toggle>& sound, const Ref<Toggle>& vibration) {
            settings->Sound = sound;
            settings->Vibration = vibration;
            Ref<Settings> s = settings;
            sound->onValueChanged.AddListener([s](bool on) {
                if (s) s->ToggleSound(on);
            });
            vibration->onValueChanged.AddListener([s](bool on) {
                if (s) s->ToggleVibration(on);
            });
        });

    Ref<GameObject> rating;
    auto ratingCard = ThemedScene::MakePanel(panels->transform(), p + "Rating", "Enjoying it?",
                                             "Tell us with a few stars in the store.", look, rating);
    for (int i = 0; i < 5; ++i)
        MakeImage(ratingCard, p + "RatingStar" + std::to_string(i), ArtKit::Icon(KitIcon::Star, 120, ArtKit::Hex(0xFFC93C)),
                  {(float(i) - 2.0f) * 130.0f, 20}, {110, 110}, false);
    MakeLabelButton(ratingCard, p + "RateNowButton", "Rate", Accept(), {-180, -220}, {320, 140}, [mm] {
        if (mm) mm->Rate();
    });
    MakeLabelButton(ratingCard, p + "RateLaterButton", "No thanks", ArtKit::Hex(0xB8B0C8), {180, -220}, {320, 140},
                    [mm] {
                        if (mm) mm->DeclineRating();
                    },
                    48);
    m->RatingbarUI = rating;

    Ref<GameObject> exitScreen;
    auto exitCard = ThemedScene::MakePanel(panels->transform(), p + "ExitScreen", "Leaving so soon?",
                                           "Your coins stay with you.", look, exitScreen);
    MakeLabelButton(exitCard, p + "QuitButton", "Quit", Reject(), {-180, -220}, {320, 140}, [mm] {
        if (mm) mm->QuitApplication();
    });
    Ref<GameObject> exitRef = exitScreen;
    MakeLabelButton(exitCard, p + "StayButton", "Stay", Accept(), {180, -220}, {320, 140}, [exitRef] {
        if (exitRef) exitRef->SetActive(false);
    });
    m->ExitScreen = exitScreen;

    if (extras) extras(parts);
    ExitPanel::EnsureOne();
    return parts;
}

}  // namespace ThemedTwinScene
