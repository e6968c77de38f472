/*
 * Describes the dinosaur boards in one table and hands it, with the mode's texts and colours, to
 * the shared twin-scene builder. The builder calls back with the parts it made, and the callback
 * gives their buttons to the manager, adds a reset button and hooks up the refresh of the card
 * coins.
 */
#include "popit2d/Dino/DinoScene.h"

#include "popit2d/Dino/Popit2D.h"
#include "popit2d/Dino/SelectionManager.h"
#include "popit2d/ThemedTwinScene.h"
#include "prefs_audio/SettingUI.h"

namespace DinoScene {

// The table is built on the first call and lives until the program ends, so Build can pass its
// address on.
const std::vector<ThemedScene::BoardDef>& Boards() {
    using S = BoardShape;
    using B = KitBackground;
    // Names key the boards' coins: never rename one.
    static const std::vector<ThemedScene::BoardDef> boards = {
        {"DinoStego", "Stego", S::Dinosaur, {0x7ED957, 0x5CC48A}, B::Mint, 0xFFFFFF, false},
        {"DinoRex", "T-Rex", S::TRex, {0xFF8A5B, 0xFFB347}, B::Lemon, 0xFFFFFF, false},
        {"DinoTrike", "Trike", S::Triceratops, {0x6EC6FF, 0x8E7CFF}, B::Sky, 0xFFFFFF, false},
        {"DinoLongNeck", "Long Neck", S::LongNeck, {0xB388FF, 0xFF7EB6}, B::Lavender, 0xFFFFFF, false},
        {"DinoPtero", "Ptero", S::Pterodactyl, {0x4DD0C4, 0x7ED957}, B::Mint, 0xFFFFFF, false},
        {"DinoEgg", "Dino Egg", S::DinoEgg, {0xFFE066, 0xFFB3C7}, B::Peach, 0xFFFFFF, true},
        {"DinoFootprint", "Footprint", S::Footprint, {0xC49A6C, 0xE8C07D}, B::Lemon, 0xFFFFFF, false},
        {"DinoVolcano", "Volcano", S::Volcano, {0xFF5A5A, 0xFF9A3C, 0xFFD23F}, B::Peach, 0xFFFFFF, true},
    };
    return boards;
}

// Draws row 1, T-Rex, in its first colour alone (0xFF8A5B) and returns just the plate; a change in
// the order of the rows changes the icon too.
SpriteRef MenuIcon(int px) {
    const ThemedScene::BoardDef& hero = Boards()[1];  // light on the button's colour
    return ArtKit::Board(hero.shape, {ArtKit::Hex(hero.colours.front())}, px).plate;
}

void Build() {
    ThemedTwinScene::ModeSetup mode;
    mode.prefix = "Dino";
    mode.title = "Dino Pops";
    mode.subtitle = "Every pop is a coin";
    mode.look = {ArtKit::Hex(0x43B05C), ArtKit::Hex(0x23402A), KitBackground::Jungle, ArtKit::Hex(0x23402A)};
    mode.camera = ArtKit::Hex(0xE4F7DA);
    mode.world = KitBackground::Jungle;
    mode.worldTint = 0xFFFFFF;
    mode.boards = &Boards();
    ThemedTwinScene::Build<SelectionManager, Dino::Popit2D, Dino::SoundManager, GlobalVars, SettingUI>(
        mode, [](ThemedTwinScene::Parts<SelectionManager>& parts) {
            using namespace SceneUi;
            // The callbacks below copy this Ref and test it when they run, rather than hold on to
            // `parts`, which is only a reference handed to this function.
            Ref<SelectionManager> m = parts.manager;
            m->HomeBtn = parts.home->gameObject();
            m->MMExitBtn = parts.exit->gameObject();
            m->MMSettingBtn = parts.settings->gameObject();
            // Card order has to be kept: InitSelectionButtonCoins writes the coins of level j on
            // button j.
            for (auto& b : parts.cards.buttons) m->SelectionButtons.push_back(b->gameObject());
            // Reset brings the board back at once; the manager then settles the clock.
            auto reset = MakeButton(parts.hud, "DinoResetButton",
                                    ArtKit::RoundButton(KitIcon::Replay, ArtKit::Hex(0x5BC0EB), 160), {-250, kTopRowY},
                                    {150, 150}, [m] {
                                        if (!m) return;
                                        // A negative level turns into a huge unsigned number here,
                                        // so the single size test below rejects it as well as one
                                        // past the end.
                                        const auto at = std::size_t(m->currentLevel);
                                        if (at < m->levels.size() && m->levels[at])
                                            if (auto board = m->levels[at]->GetComponent<Dino::Popit2D>())
                                                board->EnablePopit();
                                        // Called even when no board was found. It only schedules
                                        // SetLevel for 1 s later, which puts the time scale back
                                        // to 1.
                                        m->ResetPopit();
                                    });
            m->ResetBtn = reset->gameObject();
            // The refresh is assigned once AddComponent has returned; an OnEnable that ran before
            // that would find it empty and do nothing.
            parts.selection->gameObject()->AddComponent<LevelCardCoins>()->refresh = [m] {
                if (m) m->InitSelectionButtonCoins();
            };
        });
}

}  // namespace DinoScene
