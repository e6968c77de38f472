// The dice race scene, built from the art and sound kit.
//
// World: the background, the six trays (each with the first player's board as child 0, below the
// lane, and the second player's as child 1, above it), the die on the lane, the three players
// (they have no picture of their own) and the confetti. Canvases, bottom to top: the game panel
// (home, the players' name chips with their turn glows, the hint, the tutorial and the leave
// question), the menu screens, the result panel, and the transition flash.
#include "dicerace/DiceRaceScene.h"

#include <memory>
#include <string>
#include <vector>

#include "ads/GameWork/Scripts/RewardBaseUnlock.h"
#include "dicerace/Dice.h"
#include "dicerace/DieView.h"
#include "dicerace/KelvaroManager.h"
#include "dicerace/Player.h"
#include "dicerace/Robot.h"
#include "dicerace/ShownWith.h"
#include "dicerace/SocialShare.h"
#include "dicerace/TurnHint.h"
#include "dicerace/UIManager.h"
#include "dicerace/WinnerFace.h"
#include "kit/ArtKit.h"
#include "kit/SceneBuilders.h"
#include "kit/SceneNames.h"
#include "kit/SceneUi.h"
#include "kit/SoundKit.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Animation.h"
#include "platform/render/Renderers.h"
#include "platform/render/Texture2D.h"
#include "platform/render/UI.h"
#include "prefs_audio/DiceSpace/SoundManager.h"
#include "prefs_audio/SoundService.h"

namespace DiceRaceScene {
namespace {

using namespace SceneUi;


// One row describes one tray. The row's position in Trays() is the tray's index everywhere: in
// race->Popits, race->TrayLocks, the card that calls SelectTray(i) and the unlock's id.
struct TrayEntry {
    const char* title;
    BoardShape shape;
    // Passed to ArtKit::Board as the pitch, so a smaller number means bigger bubbles: 4.3 for the
    // square against 6.5 for the dinosaur.
    float cells;  // bubble pitches across a board: fewer, bigger bubbles than the pop-it boards
    std::uint32_t tray;
    std::vector<std::uint32_t> first, second;  // band colours of the two boards, top to bottom
    // The starting value of the card's isLocked.
    bool locked;
};

// The table is built on the first call and lives until the program ends, so the references to its
// rows that Build and its helpers take stay valid. Build reads the rows 0 to kTrays - 1, so there
// must be at least kTrays of them. Moving a row also moves its unlock id, which is the row's
// index.
const std::vector<TrayEntry>& Trays() {
    static const std::vector<TrayEntry> trays = {
        {"Square Sprint", BoardShape::Square, 4.3f, 0xD9CCFF, {0xFF7EB6, 0xFF9F5A, 0xFFD45C}, {0x5BC0EB, 0x7ED9C3, 0x9B7BFF}, false},
        {"Heart to Heart", BoardShape::Heart, 5.2f, 0xFFD6E8, {0xFF6F91, 0xFF9AB5}, {0xB38CFF, 0xD4BFFF}, false},
        {"Star Dash", BoardShape::Star, 5.2f, 0xFFF0B8, {0xFFB347, 0xFFD45C}, {0x5BC0EB, 0x8FD3F4}, false},
        {"Bubble Ring", BoardShape::Circle, 4.8f, 0xCFF5E7, {0x7ED957, 0xB8F08C}, {0x5B8DEF, 0x9DB9FF}, false},
        {"Dino Duel", BoardShape::Dinosaur, 6.5f, 0xD7F7C8, {0x7ED957}, {0xFFB347}, true},
        {"Honeycomb", BoardShape::Hexagon, 4.8f, 0xFFE7C7, {0xFFC93C}, {0xFF7EB6}, true},
    };
    return trays;
}

// Keeps the order of the list, because the bands are coloured from top to bottom.
std::vector<glm::vec4> Colours(const std::vector<std::uint32_t>& hex) {
    std::vector<glm::vec4> out;
    for (auto h : hex) out.push_back(ArtKit::Hex(h));
    return out;
}

// World layout: the tray's centre, its size and where the boards sit on it.
const glm::vec3 kTrayCentre{0.0f, -0.3f, 0.0f};
constexpr int kTrayPx = 530, kTrayHeightPx = 700;  // 5.3 x 7 units
constexpr float kBoardOffset = 1.85f;
// The box a board has to fit in, not its final size: MakeBoard scales the plate until it touches
// one pair of sides. The width leaves 0.35 on either side of the 5.3 wide tray.
constexpr float kBoardWidth = 4.6f, kBoardHeight = 2.8f;
// The size the board art is drawn at. It does not set the size in the world, which comes from the
// box above.
constexpr int kBoardPx = 420;
// The edge of the cube in world units. The face cards, the collider, the shadow and its offset are
// all derived from it, so the die can be resized here.
constexpr float kDieSize = 0.95f;
constexpr float kDieX = -1.35f;  // the die rolls at the left of the lane; the hint reads at its right
// The chips of the two players: the second player's in the top row, the first's at the bottom.
constexpr glm::vec2 kSecondChip{70.0f, kTopRowY};
// Both points go to MakeChip, which puts the pill 70 left and the glow 30 right of them. The
// second chip stands 70 further right because the home button shares its row: the button ends at x
// -350 and the glow begins at -270.
constexpr glm::vec2 kFirstChip{0.0f, -845.0f};

// The two boards of a tray differ in their colours alone; shape, pitch and pixel size are the
// same. The tray cards on the board screen take their small plates from here too, so they match
// the boards in play.
BoardArt BoardFor(const TrayEntry& t, bool second) {
    return ArtKit::Board(t.shape, Colours(second ? t.second : t.first), kBoardPx, t.cells);
}

// A board of a tray: the plate, and a bubble with its collider over each dimple.
void MakeBoard(const Ref<Transform>& tray, const std::string& name, const BoardArt& art, float y) {
    auto board = GameObject::Create(name, tray);
    board->transform()->SetLocalPosition({0.0f, y, 0.0f});
    // The plate must exist and have a size above zero, since it is dereferenced here and divided
    // by on the next line.
    const glm::vec2 plate = art.plate->sizeInUnits();
    // The smaller ratio wins, so the plate keeps its proportions and stays inside the box. A plate
    // of 4.2 x 4.2 units gives min(1.10, 0.67) = 0.67 and ends up 2.8 x 2.8.
    const float scale = std::min(kBoardWidth / plate.x, kBoardHeight / plate.y);
    board->transform()->SetLocalScale({scale, scale, 1.0f});
    auto r = board->AddComponent<SpriteRenderer>();
    r->sprite = art.plate;
    // The drawing order in the world is tray 0, plate 1, bubbles 2, die shadow 5, die faces 6. A
    // new layer has to fit between these.
    r->sortingOrder = 1;
    for (std::size_t i = 0; i < art.bubbles.size(); ++i) {
        // The bubbles are children of the board, so their positions and sizes stay in the plate's
        // own units and the board's scale shrinks them along with it.
        auto bubble = GameObject::Create(name + "Bubble" + std::to_string(i), board->transform());
        bubble->transform()->SetLocalPosition({art.bubbles[i], 0.0f});
        auto br = bubble->AddComponent<SpriteRenderer>();
        br->sprite = ArtKit::Bubble(art.bubbleColours[i], art.bubblePx);
        br->sortingOrder = 2;
        // A square a little smaller than the bubble: two neighbours in a row, one diameter apart,
        // keep a gap of 4% between their colliders, so a touch between them does not hit both.
        bubble->AddComponent<BoxCollider2D>()->size = glm::vec2(art.bubbleDiameter * 0.96f);
    }
}

// The order of the two MakeBoard calls decides which player owns which board, since the boards are
// told apart by child index. Swapping the calls would swap the players' sides.
Ref<GameObject> MakeTray(int index, const TrayEntry& t) {
    auto tray = GameObject::Create("Tray" + std::to_string(index));
    tray->transform()->SetPosition(kTrayCentre);
    auto r = tray->AddComponent<SpriteRenderer>();
    r->sprite = ArtKit::RaceTray(ArtKit::Hex(t.tray), kTrayPx, kTrayHeightPx);
    r->sortingOrder = 0;
    // Child 0: the first player's board, nearest the first player's chip at the bottom.
    MakeBoard(tray->transform(), "Tray" + std::to_string(index) + "P1", BoardFor(t, false), -kBoardOffset);
    MakeBoard(tray->transform(), "Tray" + std::to_string(index) + "P2", BoardFor(t, true), kBoardOffset);
    // Every tray is built at the same centre, so they start hidden; otherwise the six would lie on
    // top of each other.
    tray->SetActive(false);
    return tray;
}

// The die: its collider and animator on the die, the cube model as child 0, its shadow as child 1.
Ref<Dice> MakeDie() {
    auto go = GameObject::Create("Dice");
    // On the lane's height and 0.5 nearer the camera than the tray, as the camera looks from -z.
    go->transform()->SetPosition({kDieX, kTrayCentre.y, -0.5f});
    auto collider = go->AddComponent<BoxCollider2D>();
    // The touch area is 1.235 units wide, larger than the die, to make it easy to hit. It sits on
    // the die object and not on the model, so it neither hops nor tumbles.
    collider->size = glm::vec2(kDieSize * 1.3f);
    // Off until Dice::Throw enables it for a human's turn. Dice::OnMouseDown ignores touches while
    // it is off.
    collider->SetEnabled(false);
    auto die = go->AddComponent<Dice>();
    die->dice = collider;

    // The model has to be created before the shadow: Dice::Model takes child 0 as the part to
    // turn. Its name is also the path that the turn and hop curves look for.
    auto model = GameObject::Create("DieModel", go->transform());
    auto view = model->AddComponent<DieView>();
    for (int v = 1; v <= 6; ++v) {
        auto face = GameObject::Create("DieFace" + std::to_string(v), model->transform());
        const glm::vec3 n = DieView::FaceNormal(v);
        // Half an edge out from the middle along the normal, which is 0.475 units, so the six
        // cards form the sides of the cube.
        face->transform()->SetLocalPosition(n * (kDieSize * 0.5f));
        // A picture faces the camera (-z) unturned; turn it to face along n.
        face->transform()->SetLocalRotation(glm::inverse(EulerToQuat(DieView::ShowingFace(v, glm::quat(1, 0, 0, 0)))));
        auto r = face->AddComponent<SpriteRenderer>();
        r->sprite = ArtKit::DieFace(v, 160);
        r->drawSize = glm::vec2(kDieSize * 1.07f);  // the cards' rounded edges meet without a gap
        r->sortingOrder = 6;
        // Faces are numbered from 1 and slots from 0, so the card for 6 goes into slot 5.
        view->faces[static_cast<std::size_t>(v - 1)] = r;
    }
    // Settled, the die leans a little so its top and a side show: it reads as a cube.
    const glm::quat lean = EulerToQuat({-16.0f, 22.0f, 0.0f});
    // Dice::Rolled turns the model to Faces[v - 1], so a throw of 4 settles on Faces[3]. The lean
    // is worked into each pose, so nothing has to be added after the turn.
    for (int v = 1; v <= 6; ++v) die->Faces[static_cast<std::size_t>(v - 1)] = DieView::ShowingFace(v, lean);
    // Until the first roll the die shows a 1, already leaning as it would after a throw.
    model->transform()->SetLocalEulerAngles(die->Faces[0]);

    // A child of the die and not of the model, so it stays flat on the tray while the model
    // tumbles. Its z of 0.4 puts it behind the model but still 0.1 in front of the tray.
    auto shadow = GameObject::Create("DieShadow", go->transform());
    shadow->transform()->SetLocalPosition({0.06f, -kDieSize * 0.62f, 0.4f});
    auto sr = shadow->AddComponent<SpriteRenderer>();
    sr->sprite = ArtKit::SoftDot(48);
    sr->color = ArtKit::Hex(0x3B2A55, 0.35f);
    sr->drawSize = {kDieSize * 1.25f, kDieSize * 0.34f};
    sr->sortingOrder = 5;

    // The roll: a hop with two and a half tumbles; its end settles the die.
    auto anim = go->AddComponent<Animator>();
    // Dice::RobotThrow plays this clip for both kinds of player. It holds three curves, for the
    // turn, the hop and the shadow, and an event at its end that draws the value.
    AnimationClipData roll;
    roll.name = "roll";
    roll.length = 0.8f;
    // The curve's function outlives this method, so it keeps a Ref and checks it on each call in
    // case the model is gone.
    Ref<DieView> viewRef = view;
    AnimationClipData::Curve turn;
    turn.path = "DieModel";
    turn.property = AnimationClipData::Property::Custom;
    // The keys are Euler degrees in x, y and z; the fourth number is unused. Around x the die
    // turns 300 degrees in the first 0.4 s and 420 in the second, so the tumble speeds up. The
    // last pose is the same for every throw, because the value is drawn only afterwards, in
    // Dice::Rolled.
    turn.keys = {{0.0f, {0, 0, 0, 0}}, {0.4f, {300, 200, 90, 0}}, {0.8f, {720, 540, 360, 0}}};
    turn.custom = [viewRef](glm::vec4 v) {
        if (viewRef) viewRef->ShowPose(glm::vec3(v));
    };
    roll.curves.push_back(turn);
    AnimationClipData::Curve hop;
    hop.path = "DieModel";
    hop.property = AnimationClipData::Property::LocalPosition;
    // Heights are relative to the die object. A hop of 0.55 is followed by a small one of 0.15,
    // and the last key is zero again so that the model ends where it began.
    hop.keys = {{0.0f, {0, 0, 0, 0}}, {0.25f, {0, 0.55f, 0, 0}}, {0.5f, {0, 0, 0, 0}}, {0.65f, {0, 0.15f, 0, 0}},
                {0.8f, {0, 0, 0, 0}}};
    roll.curves.push_back(hop);
    AnimationClipData::Curve shrink;
    shrink.path = "DieShadow";
    shrink.property = AnimationClipData::Property::LocalScale;
    // Uses the key times of the hop: the shadow shrinks to 0.6 at the top of the first hop and to
    // 0.85 at the top of the second. Change the two curves together, or the shadow falls out of
    // step with the die.
    shrink.keys = {{0.0f, {1, 1, 1, 0}}, {0.25f, {0.6f, 0.6f, 1, 0}}, {0.5f, {1, 1, 1, 0}}, {0.65f, {0.85f, 0.85f, 1, 0}},
                   {0.8f, {1, 1, 1, 0}}};
    roll.curves.push_back(shrink);
    Ref<Dice> dieRef = die;
    // This event ends the throw: Rolled switches the animator off, draws the value and starts the
    // turn onto the face. It is tied to roll.length, so it follows if the clip is made longer, but
    // the curve keys do not.
    roll.events.push_back({roll.length, [dieRef] {
                               if (dieRef) dieRef->Rolled();
                           }});
    // The key must stay "roll", the state name Dice::RobotThrow asks for.
    anim->states["roll"] = roll;
    // Kept off so that nothing moves before a throw. RobotThrow switches it on, and Rolled and
    // ResetDie switch it off again.
    anim->SetEnabled(false);
    die->anim = anim;
    go->SetActive(false);
    return die;
}

// The lock mark a locked tray card carries until its advert is watched.
ObjectTemplate LockMark(glm::vec2 card) {
    // Returns a builder and not a finished mark, so the unlock component can make one under a
    // parent of its choice. The card size is captured by value, so the builder does not depend on
    // the caller's variable.
    return [card](Ref<Transform> parent) -> Ref<GameObject> {
        auto mark = MakeRect(parent, "LockMark", {0, 0}, card);
        // The shade is 56 shorter than the card and moved up by half of that, so its top meets the
        // card's top and the strip at the bottom with the tray's name stays uncovered. For a card
        // 390 high it covers -139 to 195.
        auto shade = MakeImage(mark, "LockShade", ArtKit::Panel(ArtKit::Hex(0x2B1F45, 0.55f), 40), {0, 28},
                               {card.x, card.y - 56}, false);
        MakeImage(shade->transform(), "LockBadge", ArtKit::RoundButton(KitIcon::WatchAd, ArtKit::Hex(0xFF7A59), 160),
                  {0, 30}, {120, 120}, false);
        MakeText(shade->transform(), "LockText", "Watch an ad", {0, -70}, {card.x - 20, 50}, 34, {1, 1, 1, 1});
        return mark->gameObject();
    };
}

// A player's name chip: a white pill with the face and the name, over its turn glow.
struct Chip {
    // The turn label is a child of the glow, so switching this object on or off takes the label
    // with it.
    Ref<GameObject> glow;
    Ref<Text> turnLabel;
    Ref<Text> name;
    Ref<Image> face;
};
// Relative to the given x, the pill covers -305 to 165 and the glow -340 to 400. The glow
// therefore shows as a rim on the left and as a wide end on the right, where the turn label has
// its place at 185 to 375.
Chip MakeChip(const Ref<Transform>& parent, const std::string& name, glm::vec2 at, glm::vec4 colour,
              const SpriteRef& face) {
    Chip chip;
    // Made before the pill, so that the pill is drawn over it.
    auto glow = MakeImage(parent, name + "Turn", ArtKit::TurnGlow(colour, 360, 110), {at.x + 30, at.y}, {740, 178}, false);
    chip.turnLabel =
        MakeText(glow->transform(), name + "TurnLabel", "Your turn", {250, 0}, {190, 60}, 34, ArtKit::Hex(0x4A3B6B));
    chip.glow = glow->gameObject();
    auto pill = MakeImage(parent, name + "Chip", ArtKit::Panel(ArtKit::Hex(0xFFFFFF), 64), {at.x - 70, at.y}, {470, 128},
                          false);
    chip.face = MakeImage(pill->transform(), name + "Face", face, {-170, 0}, {128, 128}, false);
    chip.name = MakeText(pill->transform(), name + "Name", "", {50, 2}, {330, 100}, 54, Ink());
    return chip;
}

}  // namespace

// Builds the objects and joins them through the public fields of the race manager and the UI
// manager. The order matters where a later step reads an earlier one: the menu keeper needs
// race->GamePanel, and the mode buttons get their listeners only once the board screen's text
// exists. Listeners capture Refs by value because they run long after this method has returned.
void Build() {
    MakeCamera(ArtKit::Hex(0xF3ECFF));

    // The first four are the pops that PlayRandomFromRange(0, 4) draws from.
    SceneBuilders::MakeSoundService<DiceSpace::SoundManager>(
        "DiceSoundManager",
        std::vector<SoundClip>{{"pop1", SoundKit::Get("pop1")}, {"pop2", SoundKit::Get("pop2")},
                               {"pop3", SoundKit::Get("pop3")}, {"pop4", SoundKit::Get("pop4")},
                               {"roll", SoundKit::Get("dice")},  {"turn", SoundKit::Get("turn")},
                               {"win", SoundKit::Get("win")}});
    SceneBuilders::MakeWorldBackdrop("RaceBackground", ArtKit::Background(KitBackground::Lavender));

    // This object also carries the WinnerFace and ShownWith components, which work on panels that
    // get hidden. It is not one of those panels itself.
    auto managerGo = GameObject::Create("KelvaroManager");
    auto race = managerGo->AddComponent<KelvaroManager>();
    // Filled in table order, so that index i means the same tray here as in TrayLocks and
    // SelectTray.
    for (int i = 0; i < kTrays; ++i) race->Popits.push_back(MakeTray(i, Trays()[std::size_t(i)]));
    race->d1 = MakeDie();
    auto makePlayer = [](const std::string& name, bool robot) -> Ref<PlayerBehaviour> {
        auto go = GameObject::Create(name);
        // Both branches are converted to the base type because the two sides of the conditional
        // need a common type.
        Ref<PlayerBehaviour> p = robot ? Ref<PlayerBehaviour>(go->AddComponent<Robot>())
                                       : Ref<PlayerBehaviour>(go->AddComponent<Player>());
        go->SetActive(false);
        return p;
    };
    // Both possible opponents are made now, and all three players start inactive, because the mode
    // is chosen later on the mode screen.
    race->p1 = makePlayer("Player 1", false);
    race->p2 = makePlayer("Player 2", false);
    race->AI = makePlayer("Robot", true);

    auto screensGo = GameObject::Create("UIManager");
    auto screens = screensGo->AddComponent<UIManager>();
    race->screens = screens;

    // ---- the game panel ---------------------------------------------------------------------
    auto gameCanvas = MakeCanvas("RaceGameCanvas", 2);
    // The numbers given to MakeCanvas (2 here, then 10, 5 and 30) set which canvas lies on top;
    // the order in which they are built does not.
    auto game = MakeRect(gameCanvas->transform(), "GamePanel", {0, 0}, {1080, 1920});
    Stretch(game);
    race->GamePanel = game->gameObject();
    auto home = MakeButton(game, "RaceHomeButton", ArtKit::RoundButton(KitIcon::Home, ArtKit::Hex(0x9B7BFF), 160),
                           {-420, kTopRowY}, {140, 140});

    auto second = MakeChip(game, "Second", kSecondChip, ArtKit::Hex(0x5BC0EB), ArtKit::PlayerFace(ArtKit::Hex(0x5BC0EB)));
    auto first = MakeChip(game, "First", kFirstChip, ArtKit::Hex(0xFF7EB6), ArtKit::PlayerFace(ArtKit::Hex(0xFF7EB6)));
    // These fields take the glow objects behind the chips, not the players' pictures.
    race->Player1Image = first.glow;
    race->Player2Image = second.glow;
    race->p1Text = first.name;
    race->p2Text = second.name;
    // Taken out of the chip for the mode buttons below, which change this picture and label to
    // suit the opponent.
    Ref<Image> secondFace = second.face;
    Ref<Text> secondTurnLabel = second.turnLabel;

    // Level with the lane (the 2D camera shows 1920 canvas units as 10 world units).
    auto hint = MakeText(game, "TurnHint", "", {170, kTrayCentre.y * 192.0f + 4.0f}, {600, 70}, 42, Ink());
    hint->outlineColor = {1, 1, 1, 0.9f};
    auto hintGo = GameObject::Create("TurnHintKeeper");
    auto hinter = hintGo->AddComponent<TurnHint>();
    hinter->race = race;
    hinter->label = hint;

    // The how-to-play overlay: up at every game start, gone at the first touch.
    auto tutorial = MakeImage(game, "Tutorial", ArtKit::Solid(ArtKit::Hex(0x2B1F45, 0.6f)), {0, 0}, {0, 0}, true);
    // The picture is made with a size of 0 x 0 and gets its area from Stretch, like the other
    // full-screen pictures below.
    Stretch(RefCast<RectTransform>(tutorial->transform()));
    auto card = MakeImage(tutorial->transform(), "TutorialCard", ArtKit::DialogPanel(ArtKit::Hex(0x9B7BFF)), {0, 0},
                          {880, 900}, false);
    MakeText(card->transform(), "TutorialTitle", "How to play", {0, 320}, {800, 110}, 76, Ink());
    const char* lines[] = {"Tap the die to roll it.", "Pop that many bubbles", "on your own board.",
                           "Too big a throw? It is lost!", "Clear your board first to win."};
    // The count must match the number of lines above. They stand 78 apart, at y 190, 112, 34, -44
    // and -122.
    for (int i = 0; i < 5; ++i)
        MakeText(card->transform(), "TutorialLine" + std::to_string(i), lines[i], {0, 190 - 78.0f * i}, {800, 70}, 44,
                 ArtKit::Hex(0x6A5A8C));
    // Shows the faces 2, 4 and 6 at x -150, 0 and 150.
    for (int i = 0; i < 3; ++i)
        MakeImage(card->transform(), "TutorialDie" + std::to_string(i), ArtKit::DieFace(2 * i + 2, 110),
                  {(float(i) - 1.0f) * 150.0f, -250}, {110, 110}, false);
    MakeText(card->transform(), "TutorialTap", "Tap anywhere to start", {0, -375}, {800, 60}, 38, ArtKit::Hex(0xFF6F91));
    tutorial->gameObject()->SetActive(false);
    race->Tutorial = tutorial->gameObject();

    // The leave question behind the in-game home button.
    auto leave = MakeImage(game, "HomePanel", ArtKit::Solid(ArtKit::Hex(0x2B1F45, 0.55f)), {0, 0}, {0, 0}, true);
    Stretch(RefCast<RectTransform>(leave->transform()));
    auto leaveCard = MakeImage(leave->transform(), "HomePanelCard", ArtKit::DialogPanel(ArtKit::Hex(0xFFB347)), {0, 0},
                               {820, 560}, true);
    MakeText(leaveCard->transform(), "HomePanelTitle", "Leave the race?", {0, 150}, {760, 110}, 66, Ink());
    MakeText(leaveCard->transform(), "HomePanelLine", "This game will not be kept.", {0, 50}, {760, 70}, 40,
             ArtKit::Hex(0x6A5A8C));
    // Shared by the home button, which opens the question, and the Stay button, which closes it.
    Ref<GameObject> leaveRef = leave->gameObject();
    MakeLabelButton(leaveCard->transform(), "LeaveRaceButton", "Leave", ArtKit::Hex(0xFF6F91), {-180, -120}, {320, 150},
                    [race] {
                        if (race) race->Home();
                    });
    MakeLabelButton(leaveCard->transform(), "StayButton", "Stay", ArtKit::Hex(0x7ED957), {180, -120}, {320, 150},
                    [leaveRef] {
                        if (leaveRef) leaveRef->SetActive(false);
                    });
    leave->gameObject()->SetActive(false);
    race->HomePanel = leave->gameObject();
    // Added here and not where the button is made, because the question did not exist yet. The
    // button only asks; the race is left through race->Home() on the Leave button.
    home->onClick.AddListener([leaveRef] {
        if (leaveRef) leaveRef->SetActive(true);
    });
    game->gameObject()->SetActive(false);

    // ---- the result -------------------------------------------------------------------------
    auto resultCanvas = MakeCanvas("RaceResultCanvas", 10);
    auto result = MakeImage(resultCanvas->transform(), "CompletePanel", ArtKit::Solid(ArtKit::Hex(0x2B1F45, 0.45f)),
                            {0, 0}, {0, 0}, true);
    Stretch(RefCast<RectTransform>(result->transform()));
    auto resultCard = MakeImage(result->transform(), "CompleteCard", ArtKit::DialogPanel(ArtKit::Hex(0xFFC93C)),
                                {0, -40}, {880, 980}, true);
    auto rc = resultCard->transform();
    // Steps from 0 to 2, giving stars at x -190 and 190. The middle place is left free for the
    // winner's face.
    for (int i = 0; i < 3; i += 2)
        MakeImage(rc, "CompleteStar" + std::to_string(i), ArtKit::Icon(KitIcon::Star, 160, ArtKit::Hex(0xFFC93C)),
                  {(float(i) - 1.0f) * 190.0f, 300.0f}, glm::vec2(140.0f), false);
    auto winnerFace = MakeImage(rc, "WinnerFace", ArtKit::PlayerFace(ArtKit::Hex(0xFF7EB6)), {0, 315}, {230, 230}, false);
    // Gets the chips' images and not fixed sprites, because the second player's picture changes
    // with the mode after this scene is built.
    auto faceKeeper = managerGo->AddComponent<WinnerFace>();
    faceKeeper->race = race;
    faceKeeper->face = winnerFace;
    faceKeeper->firstFace = first.face;
    faceKeeper->secondFace = second.face;
    auto winText = MakeText(rc, "WinnerName", "", {0, 150}, {800, 130}, 96, ArtKit::Hex(0xFF6F91));
    winText->outlineColor = ArtKit::Hex(0xFFFFFF);
    race->winText = winText;
    MakeText(rc, "WinnerLine", "First to clear the board!", {0, 40}, {800, 80}, 50, Ink());
    MakeLabelButton(rc, "ReplayButton", "Play again", ArtKit::Hex(0x7ED957), {0, -150}, {600, 170}, [race] {
        if (race) race->Replay();
    });
    MakeButton(rc, "ResultHomeButton", ArtKit::RoundButton(KitIcon::Home, ArtKit::Hex(0x9B7BFF), 160), {0, -340},
               {150, 150}, [race] {
                   if (race) race->Home();
               });
    result->gameObject()->SetActive(false);
    race->CompletePanel = result->gameObject();

    // Confetti over the dimmed race, thrown whenever the result shows.
    SceneBuilders::ConfettiDef confetti;
    confetti.name = "RaceConfetti";
    // As a child of the result panel the confetti is hidden and shown with it. It can therefore be
    // active itself from the start: the inactive panel holds it back.
    confetti.parent = result->transform();
    confetti.position = {0.0f, 420.0f, 0.0f};
    confetti.active = true;
    SceneBuilders::MakeConfetti(confetti)->transform()->SetAsFirstSibling();  // behind the card

    // ---- the menu screens -------------------------------------------------------------------
    auto menuCanvas = MakeCanvas("RaceMenuCanvas", 5);
    auto menuRoot = menuCanvas->transform();
    // The menu canvas (5) lies above the game canvas (2) and would cover a running race, so its
    // visibility is tied, inverted, to the game panel. The component sits on the manager because
    // it could not be relied on to bring back an object it had itself been hidden with.
    auto menusKeeper = managerGo->AddComponent<ShownWith>();
    menusKeeper->target = menuCanvas->gameObject();
    // Reads a field that was set when the game panel was built, so that part has to come first.
    menusKeeper->leader = race->GamePanel;
    menusKeeper->inverted = true;

    // Mode screen.
    auto mode = MakeImage(menuRoot, "ModeScreen", ArtKit::Background(KitBackground::Lavender), {0, 0}, {0, 0}, true);
    Stretch(RefCast<RectTransform>(mode->transform()));
    auto mr = mode->transform();
    SceneBuilders::MakeBackButton(mr, "RaceBackButton", [] { SceneManager::LoadScene(SceneNames::kMainMenu); });
    auto share = MakeButton(mr, "ShareButton", ArtKit::RoundButton(KitIcon::Share, ArtKit::Hex(0x5BC0EB), 160),
                            {420, kTopRowY}, {140, 140});
    auto social = share->gameObject()->AddComponent<SocialShare>();
    social->Icon = ArtKit::AppIcon(192);
    Ref<SocialShare> socialRef = social;
    share->onClick.AddListener([socialRef] {
        if (socialRef) socialRef->ShareApplication();
    });
    MakeText(mr, "RaceTitle", "Dice Race", {0, 520}, {900, 150}, 120, Ink());
    for (int i = 0; i < 5; ++i)
        MakeImage(mr, "TitleDie" + std::to_string(i), ArtKit::DieFace(i + 1, 110), {(float(i) - 2.0f) * 130.0f, 380},
                  {100, 100}, false);
    MakeText(mr, "RaceTagline", "Roll, pop, and clear your board first!", {0, 270}, {960, 70}, 44,
             ArtKit::Hex(0x6A5A8C));

    // A mode button picks the mode, the second player's face and the line under the tray title.
    auto boardLine = std::make_shared<Ref<Text>>();
    // Makes the listener for one mode. boardLine is a shared slot because the text it stands for
    // is created later, with the board screen: a plain Ref captured here would stay empty, while
    // the slot shows each copy the text put in afterwards.
    auto chooseMode = [race, screens, secondFace, secondTurnLabel, boardLine](bool robot, std::string line) {
        return [race, screens, secondFace, secondTurnLabel, boardLine, robot, line] {
            if (!race || !screens) return;
            // Called for its effect: it hands the chosen mode to the race before a tray can be
            // picked.
            race->IsSinglePlayer(robot);
            if (secondFace) secondFace->sprite = robot ? ArtKit::RobotFace() : ArtKit::PlayerFace(ArtKit::Hex(0x5BC0EB));
            // Both cases are written out, since a player can go back and choose the other mode,
            // and the old label must not remain.
            if (secondTurnLabel) secondTurnLabel->text = robot ? "Thinking..." : "Your turn";
            if (*boardLine) (*boardLine)->text = line;
            screens->ShowBoardScreen();
        };
    };
    // Made without a listener, which follows once the board screen's text exists.
    auto two = MakeLabelButton(mr, "TwoPlayersButton", "Two Players", ArtKit::Hex(0xFF7EB6), {0, 40}, {820, 220},
                               {}, 70);
    auto vsRobot = MakeLabelButton(mr, "VsRobotButton", "Vs Robot", ArtKit::Hex(0x5B8DEF), {0, -230}, {820, 220}, {}, 70);
    // The label is looked up by name, the button's own name plus "Label", and skipped if not
    // found. It moves 95 to the right to make room for the two faces, which take up x -388 to
    // -162.
    for (auto* b : {&two, &vsRobot})
        if (auto label = (*b)->transform()->Find((*b)->gameObject()->name() + "Label"))
            RefCast<RectTransform>(label)->SetAnchoredPosition({95, 6});
    MakeImage(two->transform(), "TwoPlayersFaceA", ArtKit::PlayerFace(ArtKit::Hex(0xFF7EB6)), {-320, 8}, {136, 136}, false);
    MakeImage(two->transform(), "TwoPlayersFaceB", ArtKit::PlayerFace(ArtKit::Hex(0x5BC0EB)), {-230, 8}, {136, 136}, false);
    MakeImage(vsRobot->transform(), "VsRobotFaceA", ArtKit::PlayerFace(ArtKit::Hex(0xFF7EB6)), {-320, 8}, {136, 136}, false);
    MakeImage(vsRobot->transform(), "VsRobotFaceB", ArtKit::RobotFace(), {-230, 8}, {120, 120}, false);
    MakeText(mr, "ModeHint", "Pass the phone, or beat the robot!", {0, -420}, {1000, 60}, 40, ArtKit::Hex(0x6A5A8C));
    // A rainbow row of bubbles and a die along the bottom.
    for (int i = 0; i < 6; ++i)
        MakeImage(mr, "ModeBubble" + std::to_string(i), ArtKit::Bubble(ArtKit::Rainbow()[std::size_t(i)], 110),
                  {(float(i) - 2.5f) * 140.0f, -650}, {150, 150}, false);
    MakeText(mr, "ShareHint", "Share", {420, kTopRowY - 105}, {200, 50}, 34, Ink());

    // Board screen.
    auto boards = MakeImage(menuRoot, "BoardScreen", ArtKit::Background(KitBackground::Sky), {0, 0}, {0, 0}, true);
    Stretch(RefCast<RectTransform>(boards->transform()));
    auto br = boards->transform();
    // Leads one step back to the mode screen, while the mode screen's own back button leaves for
    // the main menu.
    SceneBuilders::MakeBackButton(br, "BoardBackButton", [screens] {
        if (screens) screens->ShowModeScreen();
    });
    MakeText(br, "BoardTitle", "Pick a tray", {50, kTopRowY}, {760, 120}, 80, Ink());
    *boardLine = MakeText(br, "BoardModeLine", "Two players", {0, kTopRowY - 95}, {900, 60}, 42,
                                ArtKit::Hex(0x6A5A8C));
    // Safe to attach only now: the slot that chooseMode shares has just been filled.
    two->onClick.AddListener(chooseMode(false, "Player 1 against Player 2"));
    vsRobot->onClick.AddListener(chooseMode(true, "You against the Robot"));

    const glm::vec2 cardSize{440, 390};
    for (int i = 0; i < kTrays; ++i) {
        const TrayEntry& t = Trays()[std::size_t(i)];
        // Even indices go left and odd ones right, at x -235 and 235, with 30 between the columns.
        const float x = (i % 2 == 0 ? -1.0f : 1.0f) * (cardSize.x / 2 + 15);
        // The integer division gives two cards to a row, at y 355, -60 and -475 with 25 between
        // the rows. The last row ends at -670, above the random button, which starts at -740; a
        // fourth row would run into it.
        const float y = 355.0f - float(i / 2) * (cardSize.y + 25);
        auto button = MakeButton(br, "TrayButton" + std::to_string(i),
                                 ArtKit::Panel(ArtKit::Hex(0xFFFFFF, 0.92f), 40), {x, y}, cardSize);
        RefCast<Image>(button->targetGraphic)->preserveAspect = false;
        auto thumb = MakeImage(button->transform(), "TrayThumb" + std::to_string(i),
                               ArtKit::RaceTray(ArtKit::Hex(t.tray), kTrayPx, kTrayHeightPx), {0, 40}, {280, 280}, false);
        // The 530 x 700 tray fits the 280 square as 212 x 280, so one world unit is 40 canvas
        // units here.
        thumb->preserveAspect = true;
        // Side 0 is the first player's board, placed below the middle as on the real tray, and
        // side 1 the second player's above it.
        for (int side = 0; side < 2; ++side) {
            auto plate = MakeImage(thumb->transform(), "TrayThumbBoard" + std::to_string(i) + std::to_string(side),
                                   BoardFor(t, side == 1).plate, {0, side == 1 ? 64.0f : -64.0f}, {178, 106}, false);
            plate->preserveAspect = true;
        }
        MakeText(button->transform(), "TrayName" + std::to_string(i), t.title, {0, -155}, {420, 56}, 38, Ink());
        auto unlock = button->gameObject()->AddComponent<GameWork::Scripts::RewardBaseUnlock>();
        unlock->modeId = kName;
        unlock->isManualIdSelect = true;
        unlock->id = i;
        unlock->isLocked = t.locked;
        unlock->lockedObj = LockMark(cardSize);
        // Pushed for unlocked trays as well, so that the list has no gaps and its index is the
        // tray's index.
        race->TrayLocks.push_back(unlock);
        // The index is captured by value, as the loop variable is gone when the card is tapped.
        // The listener does not look at the lock itself; the race has it under the same index.
        button->onClick.AddListener([race, i] {
            if (race) race->SelectTray(i);
        });
    }
    MakeLabelButton(br, "RandomTrayButton", "Surprise me!", ArtKit::Hex(0xFFB347), {0, -820}, {620, 160}, [race] {
        if (race) race->SelectRandomTray();
    }, 60);
    // The mode screen is the one screen left active, which has to agree with CurrentScreen below.
    boards->gameObject()->SetActive(false);

    // Play screen: the race's own place among the screens; the game panel draws the race.
    auto play = MakeRect(menuRoot, "PlayScreen", {0, 0}, {1080, 1920});
    // An empty rectangle that gives the UI manager something to switch to during a race.
    play->gameObject()->SetActive(false);

    screens->ModeScreen = mode->gameObject();
    screens->BoardScreen = boards->gameObject();
    screens->PlayScreen = play->gameObject();
    screens->CurrentScreen = mode->gameObject();

    // ---- the transition: a soft flash over every screen change -----------------------------------
    auto flashCanvas = MakeCanvas("RaceTransitionCanvas", 30);
    auto flash = MakeImage(flashCanvas->transform(), "TransitionScreen", ArtKit::Solid(ArtKit::Hex(0xFFFFFF)), {0, 0},
                           {0, 0}, false);
    Stretch(RefCast<RectTransform>(flash->transform()));
    // Invisible until the clip plays. Without this the white picture would cover everything when
    // the scene opens.
    flash->color.a = 0.0f;
    auto fade = flash->gameObject()->AddComponent<Animation>();
    AnimationClipData clip;
    clip.name = "Transition";
    clip.length = 0.3f;
    AnimationClipData::Curve alpha;
    alpha.property = AnimationClipData::Property::Alpha;
    // The alpha is in the first number. It jumps to 0.6 and falls to 0 in 0.3 s, so the flash
    // never hides the screens fully and leaves nothing behind.
    alpha.keys = {{0.0f, {0.6f, 0, 0, 0}}, {0.3f, {0.0f, 0, 0, 0}}};
    clip.curves.push_back(alpha);
    fade->clips["Transition"] = clip;
    // Must be the key under which the clip was stored in the line above.
    fade->clip = "Transition";
    screens->TransitionScreen = fade;
}

}  // namespace DiceRaceScene
