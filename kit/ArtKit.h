// ArtKit: every picture of the game, drawn in code with cairo the first time it is asked for and
// cached by its parameters (the same call returns the same sprite). One candy-coloured pastel style.
//
// Units: every sprite has 100 pixels per unit and its pivot at the centre unless noted, so sprites
// of the kit line up with each other when placed at scale 1 (a Bubble of a board's bubblePx sits
// exactly over that board's dimple).
//
// Where each family is drawn (kit/art/):
//   ArtKit.cpp     colours, palettes, the start-up warm-up and the cache
//   Bubbles.cpp    Bubble, Dimple, GlowBubble
//   Boards.cpp     Board, BoardShapes, ShapeName (plates, bands and bubble layouts)
//   Icons.cpp      Icon, Icons, IconName
//   Controls.cpp   Button, RoundButton, PillButton, Coin, Panel, DialogPanel, ProgressFrame/Fill
//   Effects.cpp    Solid, Confetti, Sparkle, SoftDot, PopRing, HighlightRing, SpinnerFrames, Background
//   Lettering.cpp  Logo
//   Pictures.cpp   PictureCount/Name, Picture, Silhouette, TileFace, TileBack, Hand
//   Toys.cpp       WrapBubble, WrapPopFrames, WrapSheet, Gadget, Pea, PeaPod, DieFace, Silicone,
//                  ToyColours, BackdropTints, ToyBackdrop, ButtonCase
//   Race.cpp       RaceTray, PlayerFace, RobotFace, TurnGlow, AppIcon
//   ArtCommon.h    helpers the families share (internal)
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Renderers.h"
#include "platform/render/Texture2D.h"

enum class BoardShape {
    Square,
    RoundedSquare,
    Circle,
    Heart,
    Star,
    Hexagon,
    Dinosaur,
    PhoneCase,
    CatFace,
    Octopus,
    Flower,
    Butterfly,
    // Dinosaurs.
    TRex,
    Triceratops,
    LongNeck,
    Pterodactyl,
    DinoEgg,
    Footprint,
    Volcano,
    // Phone cases, by their camera windows and outlines.
    PhoneDual,
    PhoneTriple,
    PhoneRound,
    PhoneFlip,
    PhoneVisor,
    PhoneStrap,
    PhoneMini,
    // Jewels and night sky.
    Gem,
    Crown,
    Crescent,
    Cloud,
};

enum class KitIcon {
    Home,
    Replay,
    Next,
    Play,
    Settings,
    SoundOn,
    SoundOff,
    VibrationOn,
    VibrationOff,
    Haptics,
    Lock,
    WatchAd,
    Share,
    Close,
    Back,
    Exit,
    Star,
    Info,
    Pause,
    Check,
    Theme,  // a painter's palette: change the look (the board's background)
};

// The pastel skies, then the themed ones: a jungle with ferns and hills, a starry twilight and a
// polka-dot studio.
enum class KitBackground { Sky, Peach, Mint, Lavender, Lemon, Jungle, Twilight, Studio };

// What a puzzle picture shows.
enum class KitPictureFamily { Fruit, Animal, Toy, Nature };

// The push-button gadgets, as pictures for cards and buttons.
enum class GadgetPicture { KeyChain, FidgetBox, Remote };

// A board plate and where its bubbles go.
struct BoardArt {
    SpriteRef plate;                       // the silicone plate with a dimple under every bubble
    std::vector<glm::vec2> bubbles;        // bubble centres, board-local units (x right, y up, origin at the plate's pivot)
    std::vector<int> rows;                 // row of each bubble, 0 at the top
    std::vector<glm::vec4> bubbleColours;  // the colour of the plate band under each bubble
    int rowCount = 0;
    int bubblePx = 0;            // pass to ArtKit::Bubble / GlowBubble / Dimple for sprites that fit the dimples
    float bubbleDiameter = 0.0f; // units
};

struct ArtCaches;

// Calls of the art kit, each keeping what it captures by value, to be made ahead (ArtKit::MakeAhead).
using ArtRequests = std::vector<std::function<void()>>;

// Pictures being made ahead beside the frames (ArtKit::MakeAhead). Take() waits for them and adds
// them to the kit's cache, so the requests they stand for are cache hits after it; a picture the
// cache already holds keeps the one it has. Pictures come out the same however the work ran.
class ArtAhead {
public:
    ArtAhead() = default;
    explicit ArtAhead(std::vector<std::future<std::shared_ptr<ArtCaches>>> work) : work_(std::move(work)) {}
    ArtAhead(ArtAhead&&) = default;
    ArtAhead& operator=(ArtAhead&& other) noexcept;
    ArtAhead(const ArtAhead&) = delete;
    ArtAhead& operator=(const ArtAhead&) = delete;
    // Never leaves a worker painting behind it (the work is waited for and dropped).
    ~ArtAhead();
    void Take();
    // True when every piece of the work has finished (taking it would not wait).
    bool Ready() const;

private:
    void Wait();
    std::vector<std::future<std::shared_ptr<ArtCaches>>> work_;
};

class ArtKit {
public:
    static constexpr float kPixelsPerUnit = 100.0f;

    // Colours: 0xRRGGBB to 0..1 RGBA; the rainbow (red to violet) and its pastel row.
    static glm::vec4 Hex(std::uint32_t rgb, float alpha = 1.0f);
    static const std::vector<glm::vec4>& Rainbow();
    static const std::vector<glm::vec4>& Pastel();
    // Every palette as a row of colours: 0 rainbow, 1 pastel, then candy, ocean, sunset.
    static const std::vector<std::vector<glm::vec4>>& Palettes();

    // Bubbles (dome diameter `diameterPx`; all three share one texture size, so swapping them keeps the layout).
    static SpriteRef Bubble(glm::vec4 colour, int diameterPx = 110);
    static SpriteRef Dimple(glm::vec4 colour, int diameterPx = 110);      // where a popped bubble was
    static SpriteRef GlowBubble(glm::vec4 colour, int diameterPx = 110);  // an E-pop target

    // Boards: the plate (about `sizePx` across its larger side) and its bubble spots. `colours` are
    // bands from top to bottom (one colour for a plain plate; the rainbow for a rainbow board).
    // `cellsAcross` > 0 sets how many bubble pitches span the width (fewer, bigger bubbles);
    // 0 keeps the shape's own.
    static BoardArt Board(BoardShape shape, const std::vector<glm::vec4>& colours, int sizePx = 640,
                          float cellsAcross = 0.0f);
    static const std::vector<BoardShape>& BoardShapes();
    static const char* ShapeName(BoardShape shape);
    // The same both sides of the vertical axis: so is its bubble layout.
    static bool ShapeMirrored(BoardShape shape);

    // Buttons: a glossy rounded square (or a round one) with a white icon; Icon alone is white on clear.
    // A button's pivot is the centre of its face (its lip and shadow hang below).
    static SpriteRef Button(KitIcon icon, glm::vec4 colour, int sizePx = 160);
    static SpriteRef RoundButton(KitIcon icon, glm::vec4 colour, int sizePx = 160);
    static SpriteRef Icon(KitIcon icon, int sizePx = 96, glm::vec4 colour = {1, 1, 1, 1});
    static const std::vector<KitIcon>& Icons();
    static const char* IconName(KitIcon icon);
    // A wide pill button for a label that the scene writes over it.
    static SpriteRef PillButton(glm::vec4 colour, int widthPx = 420, int heightPx = 140);

    static SpriteRef Coin(int sizePx = 96);

    // UI: panels with 9-slice borders, a dialog frame, a progress bar (frame and a fill of the same size).
    // `paintAhead`: one not made yet starts painting on a worker at once (see Background).
    static SpriteRef Panel(glm::vec4 fill = {1, 1, 1, 1}, int radiusPx = 48, bool paintAhead = false);
    static SpriteRef DialogPanel(glm::vec4 accent);
    static SpriteRef ProgressFrame(int widthPx = 600, int heightPx = 64);
    static SpriteRef ProgressFill(glm::vec4 colour, int widthPx = 600, int heightPx = 64);
    // A small solid sprite to stretch (dim backdrops, flat bars); 9-sliced so it stays crisp.
    static SpriteRef Solid(glm::vec4 colour);

    // Effects: confetti pieces in rainbow colours, a white sparkle and a white soft dot to tint.
    static const std::vector<SpriteRef>& Confetti();
    static SpriteRef Sparkle(int sizePx = 64);
    static SpriteRef SoftDot(int sizePx = 48);
    // A soft white ring to tint, `diameterPx` across its outer edge: the puff a pop leaves.
    static SpriteRef PopRing(int diameterPx = 128);
    static SpriteRef HighlightRing(int sizePx = 160);  // a white ring with a soft halo, to tint
    static const std::vector<SpriteRef>& SpinnerFrames();  // a loading spinner, one turn

    static SpriteRef Logo();
    // 5.4 × 9.6 units (a half-size texture); stretch to the screen. `paintAhead`: one not made
    // yet starts painting on a worker at once (a first screen's, while the game starts).
    static SpriteRef Background(KitBackground style, bool paintAhead = false);

    // Pictures for the puzzle games: cute fruit, animals, toys and shapes on clear ground.
    static int PictureCount();
    static const char* PictureName(int index);
    static KitPictureFamily PictureFamily(int index);
    // The indices of the pictures of these families, in index order.
    static std::vector<int> PicturesOf(std::initializer_list<KitPictureFamily> families);
    static SpriteRef Picture(int index, int sizePx = 200);
    static SpriteRef Silhouette(int index, int sizePx = 200);  // the picture's shape in one dark colour
    static SpriteRef TileFace(int index, int sizePx = 200);    // a memory tile card with the picture
    static SpriteRef TileBack(int sizePx = 200);

    // Toys: 2D bubble wrap (intact variants, and the pop animation from intact to flat), peas and their pod,
    // die faces 1..6 and the tutorial hand (its pivot is the fingertip).
    static SpriteRef WrapBubble(int variant = 0, int sizePx = 120);
    static const std::vector<SpriteRef>& WrapPopFrames(int sizePx = 120);
    // A push-button gadget seen from the front: its body with keys, switch and bubbles.
    static SpriteRef Gadget(GadgetPicture gadget, int sizePx = 300);
    // The clear film a sheet of wrap bubbles sits on.
    static SpriteRef WrapSheet(int widthPx = 560, int heightPx = 800);
    static SpriteRef Pea(bool popped, int sizePx = 90);
    static SpriteRef PeaPod(int peas = 5, int peaPx = 90);
    static SpriteRef DieFace(int pips, int sizePx = 160);
    static SpriteRef Hand(int sizePx = 160);
    // 3D toys: a silicone material of a colour (the same colour gives the same material), the
    // toys' colour set, the backdrop tints of the 3D screens and the pale backdrop they tint.
    static MaterialRef Silicone(glm::vec4 colour);
    static const std::vector<MaterialRef>& ToyColours();
    static const std::vector<MaterialRef>& BackdropTints();
    static SpriteRef ToyBackdrop();
    // A phone case with `cols` x `rows` round push buttons in `buttonColours` (in turn), about
    // `sizePx` tall: the hub's picture of a push-button toy.
    static SpriteRef ButtonCase(glm::vec4 caseColour, const std::vector<glm::vec4>& buttonColours, int cols, int rows,
                                int sizePx = 300);

    // The dice race: the tray that holds the two boards (a lane across its middle for the die),
    // a player's face on a bubble, the robot's face, the glow behind the name of the player whose
    // turn it is (9-sliced), and the app's icon.
    static SpriteRef RaceTray(glm::vec4 colour, int widthPx = 520, int heightPx = 900);
    static SpriteRef PlayerFace(glm::vec4 colour, int sizePx = 120);
    static SpriteRef RobotFace(int sizePx = 120);
    static SpriteRef TurnGlow(glm::vec4 colour, int widthPx = 360, int heightPx = 110);
    static SpriteRef AppIcon(int sizePx = 192);

    // Draws the pictures the first screens need, so later requests are cache hits.
    static void WarmStartup();
    // Makes the pictures of `requests` (calls of this kit; each keeps what it captures by value)
    // beside the frames, shared out over `workers` pieces of work; take them with ArtAhead::Take.
    // A request whose pictures the cache already holds (painted, where it asks for Painted) is
    // left out. With `painted` false, Painted asks for nothing (a scene opening now).
    static ArtAhead MakeAhead(ArtRequests requests, int workers = 4, bool painted = true);
    // `sprite` with its pixels painted now (a picture made on demand paints when first wanted):
    // for requests made ahead of a scene's opening whose first frame draws them.
    static void Painted(const SpriteRef& sprite);
    // Bytes of pixels held by the cache (memory budget checks).
    static std::size_t CachedPixelBytes();
    // Of those, the bytes of pictures painted (not waiting to be painted when first wanted, nor let go of).
    static std::size_t PaintedPixelBytes();
    // Forgets every cached picture (benchmarks; sprites already handed out stay valid).
    static void ClearCache();
    // Lets go of the pixels of cached pictures that nothing outside the cache holds (after a scene
    // closes and its objects are freed: its art goes with it, what the next scene shares stays).
    // They are drawn again, the same, if a later scene asks for them.
    static void LetGoUnheld();
};
