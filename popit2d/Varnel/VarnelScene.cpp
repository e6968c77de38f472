/*
 * Sets up the Varnel mode by filling a ModeSetup and handing it to the shared twin scene builder,
 * then adding an opening screen and the coin counts on the level cards through the extras
 * callback. The table in Boards drives it all: the builder makes boards and cards from it, and the
 * menu icon and opening picture take their shapes from it.
 */
#include "popit2d/Varnel/VarnelScene.h"

#include "kit/SceneBuilders.h"
#include "kit/SceneNames.h"
#include "platform/engine/SceneManager.h"
#include "popit2d/ThemedTwinScene.h"
#include "popit2d/Varnel/Popit2DVarnel.h"
#include "popit2d/Varnel/SelectionManagerVarnel.h"
#include "prefs_audio/SettingUIVarnel.h"
#include "prefs_audio/SoundClips.h"

namespace VarnelScene {

// Built on the first call and kept for the whole run, so references and pointers to it stay valid.
// A row's position is its level index and its unlock id, and MenuIcon and the opening screen pick
// rows 3 and 0 by number, so inserting or reordering rows changes all of these. The last field
// marks the boards that start locked, here Bloom and Wings.
const std::vector<ThemedScene::BoardDef>& Boards() {
    using S = BoardShape;
    using B = KitBackground;
    // Names key the boards' coins: never rename one.
    static const std::vector<ThemedScene::BoardDef> boards = {
        {"VarnelGem", "Gem", S::Gem, {0x7B5CFF, 0x4FC3F7}, B::Lavender, 0xFFFFFF, false},
        {"VarnelCrown", "Crown", S::Crown, {0xFFC93C, 0xFF9F5A}, B::Lemon, 0xFFFFFF, false},
        {"VarnelMoon", "Moon", S::Crescent, {0x8E7CFF, 0xC59BFF}, B::Lavender, 0xFFFFFF, false},
        {"VarnelCloud", "Cloud", S::Cloud, {0x9AD0FF, 0xE0C3FC}, B::Sky, 0xFFFFFF, false},
        {"VarnelHeart", "Ruby Heart", S::Heart, {0xFF4F81, 0xFF8FAB}, B::Peach, 0xFFFFFF, false},
        {"VarnelBloom", "Bloom", S::Flower, {0xF06292, 0xBA68C8, 0x7986CB}, B::Lavender, 0xFFFFFF, true},
        {"VarnelStar", "Star", S::Star, {0x26C6DA, 0x7E57C2}, B::Sky, 0xFFFFFF, false},
        {"VarnelWing", "Wings", S::Butterfly, {0x00BFA5, 0x64B5F6, 0x9575CD}, B::Mint, 0xFFFFFF, true},
    };
    return boards;
}

// Draws the Cloud plate in its first colour alone, so the icon has one flat band instead of the
// board's two.
SpriteRef MenuIcon(int px) {
    const ThemedScene::BoardDef& hero = Boards()[3];  // light on the button's colour
    return ArtKit::Board(hero.shape, {ArtKit::Hex(hero.colours.front())}, px).plate;
}

void Build() {
    ThemedTwinScene::ModeSetup mode;
    mode.prefix = "Varnel";
    mode.title = "Varnel";
    mode.subtitle = "Clear a board to count in its coins";
    mode.look = {ArtKit::Hex(0x7B5CFF), ArtKit::Hex(0x2B1F45), KitBackground::Twilight, ArtKit::Hex(0xFFFFFF)};
    mode.camera = ArtKit::Hex(0x5B4BC4);
    mode.world = KitBackground::Twilight;
    mode.worldTint = 0xFFFFFF;
    mode.boards = &Boards();
    // Replaces the default random pops; the builder calls this when it makes the scene's sound
    // service.
    mode.pops = SoundClips::GemPops;
    ThemedTwinScene::Build<Varnel::SelectionManagerVarnel, Varnel::Popit2DVarnel, Varnel::SoundManagerVarnel,
                           Varnel::GlobalVars, SettingUIVarnel>(
        mode, [](ThemedTwinScene::Parts<Varnel::SelectionManagerVarnel>& parts) {
            using namespace SceneUi;
            // The Play handler below keeps this copy, since parts belongs to the builder and ends
            // with it.
            Ref<Varnel::SelectionManagerVarnel> m = parts.manager;
            // The opening screen covers everything, the coin label too, until Play.
            auto canvas = MakeCanvas("VarnelPlayCanvas", 9);
            // The canvas order 9 is just above the top bar's 8 and below the loading screen's 30
            // and the panels' 40, so those two can still cover this screen.
            auto screen = MakeImage(canvas->transform(), "VarnelPlayScreen", ArtKit::Background(KitBackground::Twilight),
                                    {0, 0}, {0, 0});
            Stretch(RefCast<RectTransform>(screen->transform()));
            m->PlayScreen = screen->gameObject();
            const auto& defs = Boards();
            auto hero = MakeImage(screen->transform(), "VarnelHero", ThemedScene::DrawBoard(defs[0]).plate, {0, 250},
                                  {620, 620}, false);
            hero->preserveAspect = true;
            MakeText(screen->transform(), "VarnelPlayTitle", "Varnel", {0, 680}, {900, 170}, 130, ArtKit::Hex(0xFFFFFF));
            MakeText(screen->transform(), "VarnelPlayLine", "Pop a board clear, watch the coins roll in", {0, -160},
                     {960, 70}, 42, ArtKit::Hex(0xFFF4FF))
                ->bold = false;
            MakeLabelButton(screen->transform(), "VarnelPlayButton", "Play", ArtKit::Hex(0x7B5CFF), {0, -380},
                            {560, 190}, [m] {
                                if (m) m->Play();
                            },
                            86);
            SceneBuilders::MakeBackButton(screen->transform(), "VarnelPlayBack",
                                          [] { SceneManager::LoadScene(SceneNames::kMainMenu); });
            // Copied into the callback because the builder's Parts are discarded when Build
            // returns, while the component lives on with the selection.
            std::vector<Ref<Text>> coins = parts.cards.coins;
            parts.selection->gameObject()->AddComponent<LevelCardCoins>()->refresh = [coins] {
                auto vars = Varnel::GlobalVars::Instance.get();
                // Without the settings object the cards keep the numbers they already show.
                if (!vars) return;
                const auto& defs = Boards();
                // Cards and rows pair up by index, and the row's name is the key for its coins:
                // card 0 shows the coins of VarnelGem. Both lengths are checked, so a mismatch
                // would leave cards unchanged rather than read past the end.
                for (std::size_t k = 0; k < coins.size() && k < defs.size(); ++k)
                    if (coins[k]) coins[k]->text = std::to_string(vars->GetLevelCoins(defs[k].name));
            };
        });
}

}  // namespace VarnelScene
