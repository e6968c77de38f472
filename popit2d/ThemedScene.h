// ThemedScene: what the three coin-mode scenes (Varnel, dinosaurs, phone cases) build alike, from
// the art kit: the boards with their bubbles and backgrounds, the level cards of the selection with
// their lock marks and coin tags, the coin badge, the loading card, and the settings, rating and
// exit panels. Each mode's scene file keeps its own board table and wiring.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kit/ArtKit.h"
#include "kit/ObjectTemplate.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/render/UI.h"

namespace ThemedScene {

// One board of a mode. `name` is the board object's name, which keys its coins, so it is unique
// and never changes once shipped.
struct BoardDef {
    const char* name;
    const char* title;  // on its level card
    BoardShape shape;
    std::vector<std::uint32_t> colours;  // bands from top to bottom
    KitBackground background;
    std::uint32_t backgroundTint;
    bool locked;  // behind a rewarded advert until watched
};

// The look a mode's screens share.
struct Look {
    glm::vec4 accent;        // buttons and panels
    glm::vec4 ink;           // text on cards and panels
    KitBackground backdrop;  // the selection's backdrop
    glm::vec4 title;         // the selection's title and line, over the backdrop
};

BoardArt DrawBoard(const BoardDef& def);
std::vector<BoardArt> DrawBoards(const std::vector<BoardDef>& defs);

// A board object named def.name at the board spot, hidden: the plate on the object itself and one
// child per bubble ("<name>Bubble<i>", tagged "obj", with its box collider). Its background
// ("<name>Background", hidden) is made only when `background` asks for it.
Ref<GameObject> MakeBoard(const BoardDef& def, const BoardArt& art, Ref<GameObject>* background = nullptr,
                          const Ref<Transform>& parent = {});

// The confetti over the board spot, hidden; shown it plays.
Ref<GameObject> MakeConfetti(const std::string& name);

// A coin tag: the kit's coin and a number beside it; returns the number's text.
Ref<Text> MakeCoinTag(const Ref<Transform>& parent, const std::string& name, glm::vec2 pos, float height,
                      const std::string& initial = "0");

// The mark a locked level card wears until its advert is watched.
ObjectTemplate LockMark(glm::vec2 cardSize);

// The selection's grid of level cards under `parent`: "<prefix>Level<i>" buttons with the board's
// picture, its title and a coin tag "<prefix>Level<i>Coins". `layout(card)` may add children
// first (the lock slots a mode's lock component expects); the coin tag follows them, so its number
// is the card's first text.
// With `holders`, each card sits at the centre of its own holder "<prefix>Level<i>Holder" at the
// grid spot (for lock components that live on a card's parent).
struct Cards {
    std::vector<Ref<Button>> buttons;
    std::vector<Ref<Text>> coins;
    std::vector<Ref<Transform>> holders;
};
Cards MakeLevelCards(const Ref<Transform>& parent, const std::string& prefix, const std::vector<BoardDef>& defs,
                     const std::vector<BoardArt>& arts, const Look& look, int columns, glm::vec2 card, float top,
                     const std::function<void(const Ref<Transform>& card, int index)>& layout = {},
                     bool holders = false);

// A dim full-screen loading card "<name>" with a progress bar; hidden.
struct LoadingCard {
    Ref<GameObject> root;
    Ref<Image> fill;
};
LoadingCard MakeLoadingCard(const Ref<Transform>& parent, const std::string& name, const Look& look,
                            const std::string& line);

// A small panel "<name>" over a dim backdrop with a title, a line and a close button; hidden.
// Returns the panel's card for its own buttons.
Ref<Transform> MakePanel(const Ref<Transform>& parent, const std::string& name, const std::string& title,
                         const std::string& line, const Look& look, Ref<GameObject>& root, glm::vec2 size = {860, 760});

// The settings panel: sound and vibration toggles, bound by `bind(sound, vibration)`.
Ref<GameObject> MakeSettingsPanel(const Ref<Transform>& parent, const std::string& name, const Look& look,
                                  const std::function<void(const Ref<Toggle>&, const Ref<Toggle>&)>& bind);

}  // namespace ThemedScene
