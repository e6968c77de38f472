/*
 * Builds the scene parts the coin modes share from their board tables and Look: boards, confetti,
 * coin tags, level cards, a loading card and panels. Pictures come first: DrawBoards gives one
 * BoardArt per BoardDef, and that list can feed both MakeBoard and MakeLevelCards, so a board and
 * its card show the same plate. No state is kept here. Callers get handles to the new objects and
 * attach the game's own behaviour to them; boards, the loading card and panels start inactive
 * until something shows them.
 */
#include "popit2d/ThemedScene.h"

#include <algorithm>

#include "kit/BoardObject.h"
#include "kit/SceneBuilders.h"
#include "kit/SceneUi.h"
#include "platform/render/Renderers.h"
#include "platform/render/Texture2D.h"

namespace ThemedScene {
namespace {
using namespace SceneUi;

constexpr int kPlatePx = 640;
constexpr float kBoardWidth = 5.0f;  // world units the plate may take (the view is 5.6 wide)
constexpr float kBoardHeight = 6.2f;
// MakeConfetti has its own fixed position, 1.25 units above this centre, so moving the boards
// means moving that too.
const glm::vec3 kBoardCentre{0.0f, -0.45f, 0.0f};

// Moves each channel the fraction t of its way to white: at t = 0.7 a channel of 0.5 becomes 0.85.
// The input alpha is dropped and the result is opaque. Keep t within 0 to 1, or channels leave the
// colour range.
glm::vec4 Lighter(glm::vec4 c, float t) { return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, 1.0f}; }

// Keeps the table's order, which decides the order of the bands on the plate.
std::vector<glm::vec4> Colours(const BoardDef& def) {
    std::vector<glm::vec4> out;
    for (auto c : def.colours) out.push_back(ArtKit::Hex(c));
    return out;
}
}  // namespace

BoardArt DrawBoard(const BoardDef& def) { return ArtKit::Board(def.shape, Colours(def), kPlatePx); }

// Result i belongs to defs[i]. MakeLevelCards relies on that pairing, so neither list may be
// filtered or sorted alone.
std::vector<BoardArt> DrawBoards(const std::vector<BoardDef>& defs) {
    std::vector<BoardArt> arts;
    arts.reserve(defs.size());
    for (const auto& d : defs) arts.push_back(DrawBoard(d));
    return arts;
}

// Board and background are separate objects, both left inactive, so whoever shows a board must
// also show its background. A background handle already held in backgroundOut is overwritten.
Ref<GameObject> MakeBoard(const BoardDef& def, const BoardArt& art, Ref<GameObject>* backgroundOut,
                          const Ref<Transform>& parent) {
    const std::string name = def.name;
    Ref<GameObject> go = BoardObject::Make(name, art, kBoardCentre, {kBoardWidth, kBoardHeight}, {}, parent).board;

    go->SetActive(false);
    // A mode with one backdrop behind all its boards passes null; def.background and
    // def.backgroundTint then go unused here.
    if (!backgroundOut) return go;
    Ref<GameObject>& background = *backgroundOut;
    auto bg = SceneBuilders::MakeWorldBackdrop(name + "Background", ArtKit::Background(def.background));
    bg->color = ArtKit::Hex(def.backgroundTint);
    background = bg->gameObject();
    background->SetActive(false);
    return go;
}

Ref<GameObject> MakeConfetti(const std::string& name) {
    SceneBuilders::ConfettiDef def;
    def.name = name;
    def.position = {0.0f, 0.8f, -1.0f};  // thrown up from the board, drifting over it
    def.scale = 0.22f;
    return SceneBuilders::MakeConfetti(def)->gameObject();
}

// All measures scale with height, so one number resizes the tag. At height 96 the panel is about
// 250 wide, the coin is 77 wide and centred 82 left of the middle, and the number is centred 34
// right of it at text size 60.
Ref<Text> MakeCoinTag(const Ref<Transform>& parent, const std::string& name, glm::vec2 pos, float height,
                      const std::string& initial) {
    auto tag = MakeImage(parent, name, ArtKit::Panel(ArtKit::Hex(0xFFFFFF, 0.86f), 40), pos,
                         {height * 2.6f, height}, false);
    // The panel picture has to fill the 2.6 to 1 box rather than keep its own proportions.
    tag->preserveAspect = false;
    MakeImage(tag->transform(), name + "Icon", ArtKit::Coin(96), {-height * 0.85f, 0}, {height * 0.8f, height * 0.8f},
              false);
    auto text = MakeText(tag->transform(), name + "Value", initial, {height * 0.35f, 0}, {height * 1.7f, height * 0.9f},
                         height * 0.62f, ArtKit::Hex(0x8A5A00));
    return text;
}

// Returns a recipe, not an object: the mark is built under whatever parent the template is later
// called with. cardSize is captured by value because the call can come after this function's
// arguments are gone.
ObjectTemplate LockMark(glm::vec2 cardSize) {
    return [cardSize](Ref<Transform> parent) -> Ref<GameObject> {
        // The shade covers the picture; the title under it stays readable.
        auto mark = MakeRect(parent, "LockMark", {0, 0}, cardSize);
        // On a card 330 high the shade is 264 high and centred 33 up, so it runs from 165 down to
        // -99 and leaves the lowest 66 units clear. The badge and text below use fixed offsets
        // from the shade's centre, so they suit cards of about this size.
        auto shade = MakeImage(mark, "LockShade", ArtKit::Panel(ArtKit::Hex(0x1E1433, 0.5f), 36),
                               {0, cardSize.y * 0.1f}, {cardSize.x, cardSize.y * 0.8f}, false);
        MakeImage(shade->transform(), "LockBadge", ArtKit::RoundButton(KitIcon::WatchAd, ArtKit::Hex(0xFF7A59), 160),
                  {0, 30}, {120, 120}, false);
        MakeText(shade->transform(), "LockText", "Watch an ad", {0, -70}, {cardSize.x - 20, 48}, 30, {1, 1, 1, 1});
        return mark->gameObject();
    };
}

// Lays the cards out row by row, centred on x = 0, with top as the upper edge of the first row.
// Needs columns above zero, at least as many arts as defs, and at least one colour in every def.
// buttons and coins get one entry per def in table order; holders stays empty unless asked for.
Cards MakeLevelCards(const Ref<Transform>& parent, const std::string& prefix, const std::vector<BoardDef>& defs,
                     const std::vector<BoardArt>& arts, const Look& look, int columns, glm::vec2 card, float top,
                     const std::function<void(const Ref<Transform>& card, int index)>& layout, bool holders) {
    Cards cards;
    const float gapX = 36, gapY = 36;
    for (std::size_t k = 0; k < defs.size(); ++k) {
        const BoardDef& def = defs[k];
        const int col = int(k) % columns, row = int(k) / columns;
        // With 3 columns and cards 300 wide, the step is 336 and the columns sit at -336, 0 and
        // 336. A last row that is not full keeps these columns, so it starts at the left instead
        // of being centred.
        const float x = (float(col) - float(columns - 1) / 2.0f) * (card.x + gapX);
        // Positions are card centres, hence the half height. With cards 330 high, card 7 of a
        // 3-column grid is in row 2, at top - 165 - 732.
        const float y = top - card.y / 2 - float(row) * (card.y + gapY);
        const std::string name = prefix + "Level" + std::to_string(k);
        const glm::vec4 tint = Lighter(ArtKit::Hex(def.colours.front()), 0.7f);
        Ref<Transform> host = parent;
        glm::vec2 at{x, y};
        if (holders) {
            host = MakeRect(parent, name + "Holder", at, card);
            cards.holders.push_back(host);
            // The holder already carries the grid spot, so the card goes to its centre; keeping x
            // and y would apply the offset twice.
            at = {0, 0};
        }
        auto button = MakeButton(host, name, ArtKit::Panel(tint, 36), at, card);
        RefCast<Image>(button->targetGraphic)->preserveAspect = false;
        // A layout callback that adds a text of its own would take the first-text place from the
        // coin number.
        if (layout) layout(button->transform(), int(k));
        // The coin tag comes first: its number is the card's first text.
        cards.coins.push_back(MakeCoinTag(button->transform(), name + "Coins", {card.x / 2 - 62, card.y / 2 - 30}, 44));
        auto thumb = MakeImage(button->transform(), name + "Plate", arts[k].plate, {0, card.y * 0.1f},
                               card * glm::vec2(0.78f, 0.6f), false);
        // The card's panel may stretch but the board's picture may not: it is fitted inside 78% of
        // the card's width and 60% of its height.
        thumb->preserveAspect = true;
        MakeText(button->transform(), name + "Title", def.title, {0, -card.y / 2 + 58}, {card.x - 20, 44}, 30,
                 look.ink);
        // Players see numbers from 1, while object names and the layout index count from 0.
        MakeText(button->transform(), name + "Number", std::to_string(k + 1), {-card.x / 2 + 42, card.y / 2 - 34},
                 {50, 44}, 32, look.accent);
        cards.buttons.push_back(button);
    }
    return cards;
}

// Returns the root to show or hide and the bar image whose fillAmount the caller drives from 0 to
// 1.
LoadingCard MakeLoadingCard(const Ref<Transform>& parent, const std::string& name, const Look& look,
                            const std::string& line) {
    auto root = MakeImage(parent, name, ArtKit::Solid(ArtKit::Hex(0x1E1433, 0.62f)), {0, 0}, {0, 0}, true);
    // The zero size given above is only a placeholder; the stretch makes the dimmer follow its
    // parent's size.
    Stretch(RefCast<RectTransform>(root->transform()));
    auto card = MakeImage(root->transform(), name + "Card", ArtKit::DialogPanel(look.accent), {0, 0}, {700, 520});
    auto spinner = MakeImage(card->transform(), name + "Spinner", ArtKit::SpinnerFrames().front(), {0, 90},
                             {170, 170}, false);
    spinner->preserveAspect = true;
    MakeText(card->transform(), name + "Line", line, {0, -50}, {620, 80}, 50, look.ink);
    MakeImage(card->transform(), name + "BarFrame", ArtKit::ProgressFrame(480, 48), {0, -160}, {480, 48}, false);
    auto fill = MakeImage(card->transform(), name + "BarFill", ArtKit::ProgressFill(look.accent, 480, 48), {0, -160},
                          {480, 48}, false);
    // The bar grows by revealing more of a full-width picture, so its rounded art is not squashed
    // as a resized image would be. It starts at zero, showing only the frame.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillAmount = 0.0f;
    root->gameObject()->SetActive(false);
    return {root->gameObject(), fill};
}

// Gives back two handles: root, the dimmer to switch on and off, and the returned card, the parent
// for further content. Title, line and close button are placed from the card's top edge: at the
// default height of 760 the title is at y = 250 and the line at 130.
Ref<Transform> MakePanel(const Ref<Transform>& parent, const std::string& name, const std::string& title,
                         const std::string& line, const Look& look, Ref<GameObject>& root, glm::vec2 size) {
    auto dim = MakeImage(parent, name, ArtKit::Solid(ArtKit::Hex(0x1E1433, 0.55f)), {0, 0}, {0, 0}, true);
    Stretch(RefCast<RectTransform>(dim->transform()));
    auto card = MakeImage(dim->transform(), name + "Card", ArtKit::DialogPanel(look.accent), {0, 0}, size);
    MakeText(card->transform(), name + "Title", title, {0, size.y / 2 - 130}, {size.x - 80, 110}, 66, look.ink);
    if (!line.empty())
        MakeText(card->transform(), name + "Line", line, {0, size.y / 2 - 250}, {size.x - 80, 120}, 42,
                 {0.42f, 0.36f, 0.55f, 1.0f})
            ->bold = false;
    // The close handler outlives this call, so it captures its own handle; root refers to the
    // caller's variable, which may be gone by then. Closing only hides the panel and tells nobody
    // else.
    Ref<GameObject> self = dim->gameObject();
    MakeButton(card->transform(), name + "Close", ArtKit::RoundButton(KitIcon::Close, ArtKit::Hex(0xFF6F91), 160),
               {size.x / 2 - 60, size.y / 2 - 60}, {110, 110}, [self] {
                   if (self) self->SetActive(false);
               });
    root = self;
    root->SetActive(false);
    return card->transform();
}

// The toggles are handed to bind and not returned, so bind is the one place here to store them or
// attach listeners. It runs once, after the panel is hidden and before this returns; an empty bind
// is skipped.
Ref<GameObject> MakeSettingsPanel(const Ref<Transform>& parent, const std::string& name, const Look& look,
                                  const std::function<void(const Ref<Toggle>&, const Ref<Toggle>&)>& bind) {
    Ref<GameObject> root;
    auto card = MakePanel(parent, name, "Settings", "", look, root, {820, 700});
    auto sound = MakeToggle(card, name + "Sound", ArtKit::RoundButton(KitIcon::SoundOff, ArtKit::Hex(0xB8B0C8), 180),
                            ArtKit::RoundButton(KitIcon::SoundOn, look.accent, 180), {-170, -20}, {190, 190});
    auto vibration =
        MakeToggle(card, name + "Vibration", ArtKit::RoundButton(KitIcon::VibrationOff, ArtKit::Hex(0xB8B0C8), 180),
                   ArtKit::RoundButton(KitIcon::VibrationOn, look.accent, 180), {170, -20}, {190, 190});
    MakeText(card, name + "SoundLabel", "Sound", {-170, -170}, {280, 64}, 42, look.ink);
    MakeText(card, name + "VibrationLabel", "Vibration", {170, -170}, {280, 64}, 42, look.ink);
    if (bind) bind(sound, vibration);
    return root;
}

}  // namespace ThemedScene
