// What the headless runtime draws: world sprites land where the camera puts them (y up), UI
// fills cover the share they should, hidden check marks stay hidden, a pressed button darkens.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/desktop/DesktopRuntime.h"
#include "platform/desktop/Painter.h"
#include "platform/desktop/TextCache.h"
#include "platform/desktop/RuntimeOptions.h"
#include "platform/desktop/TextureCache.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"
#include "platform/render/Texture2D.h"
#include "platform/render/UI.h"
#include "platform/services/Debug.h"
#include "support/SoftwareTarget.h"

namespace fs = std::filesystem;

namespace {
std::shared_ptr<Texture2D> SolidTexture(glm::vec4 c) {
    auto t = std::make_shared<Texture2D>(8, 8, "solid");
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) t->SetPixel(x, y, c);
    return t;
}

Ref<Image> UiImage(const Ref<Transform>& parent, const std::string& name, glm::vec2 pos, glm::vec2 size, glm::vec4 colour) {
    auto go = GameObject::Create(name, parent, true);
    auto rt = RefCast<RectTransform>(go->transform());
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    auto img = go->AddComponent<Image>();
    img->sprite = Sprite::FromTexture(SolidTexture({1, 1, 1, 1}));
    img->color = colour;
    return img;
}

void BuildDrawScene() {
    auto cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->backgroundColor = {0, 0, 0, 1};

    // A red unit square up and to the left of the centre.
    auto sq = GameObject::Create("Red");
    sq->transform()->SetPosition({-1.5f, 3.0f, 0});
    auto sr = sq->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::FromTexture(SolidTexture({1, 0, 0, 1}), 8.0f);  // 8 px at 8 px a unit: 1 unit

    // A thick yellow line across the lower world, widening from 0.2 to 0.4 units.
    auto line = GameObject::Create("Line");
    auto lr = line->AddComponent<LineRenderer>();
    lr->positions = {{-2.0f, -4.0f, 0}, {0.0f, -4.0f, 0}, {2.0f, -4.0f, 0}};
    lr->startWidth = 0.2f;
    lr->endWidth = 0.4f;
    lr->startColor = lr->endColor = {1, 1, 0, 1};

    auto canvasGo = GameObject::Create("Canvas", {}, true);
    canvasGo->AddComponent<Canvas>();
    RefCast<RectTransform>(canvasGo->transform())->SetSizeDelta({1080, 1920});
    auto root = canvasGo->transform();

    auto bar = UiImage(root, "Bar", {0, -200}, {800, 100}, {0, 1, 0, 1});
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->fillAmount = 0.5f;

    auto dial = UiImage(root, "Dial", {0, -600}, {400, 400}, {0, 0, 1, 1});
    dial->type = Image::Type::Filled;
    dial->fillMethod = Image::FillMethod::Radial360;
    dial->fillAmount = 0.25f;

    auto toggleBg = UiImage(root, "Toggle", {300, 200}, {160, 160}, {0.5f, 0.5f, 0.5f, 1});
    auto toggle = toggleBg->gameObject()->AddComponent<Toggle>();
    auto check = UiImage(toggleBg->transform(), "Check", {0, 0}, {80, 80}, {1, 1, 0, 1});
    toggle->graphic = check;
    toggle->SetIsOnWithoutNotify(false);

    auto buttonImg = UiImage(root, "Button", {-300, 200}, {200, 200}, {1, 1, 1, 1});
    buttonImg->gameObject()->AddComponent<Button>();

    auto faded = UiImage(root, "Faded", {0, 800}, {200, 100}, {1, 1, 1, 1});
    faded->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.0f;
}

glm::ivec3 Rgb(const std::shared_ptr<Texture2D>& pic, int x, int y) {
    const glm::vec4 c = pic->GetPixel(x, y);
    return glm::ivec3(glm::round(glm::vec3(c) * 255.0f));
}

// Starts a headless runtime on one scene in a fresh data folder and draws one frame of it;
// `width` (with a 9:16 height) when given, else the default size. Empty if it could not start.
std::shared_ptr<Texture2D> DrawSceneOnce(const std::string& name, SceneBuilder build, int width = 0, int frames = 1) {
    const fs::path dir = fs::temp_directory_path() / ("kelvaro-draw-" + name);
    RuntimeOptions o;
    o.headless = true;
    o.dataDir = dir.string();
    if (width > 0) {
        o.width = width;
        o.height = width * 16 / 9;
        o.sizeGiven = true;
    }
    std::shared_ptr<Texture2D> pic;
    {
        DesktopRuntime rt(o, {{name, std::move(build)}});
        std::string error;
        if (rt.Start(error)) {
            rt.StepFrames(frames);
            rt.DrawFrame();
            pic = rt.ReadPixels();
        } else {
            ADD_FAILURE() << error;
        }
    }
    fs::remove_all(dir);
    return pic;
}
}  // namespace

class Drawing : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetQuiet(true);
        dir_ = fs::temp_directory_path() / ("kelvaro-draw-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        RuntimeOptions o;
        o.headless = true;
        o.dataDir = dir_.string();
        o.seedGiven = true;
        o.seed = 1;
        rt_ = std::make_unique<DesktopRuntime>(o, std::vector<SceneEntry>{{"Draw", BuildDrawScene}});
        std::string error;
        ASSERT_TRUE(rt_->Start(error)) << error;
        rt_->StepFrames(1);
    }
    void TearDown() override {
        rt_.reset();
        fs::remove_all(dir_);
    }
    std::shared_ptr<Texture2D> Picture() {
        rt_->DrawFrame();
        return rt_->ReadPixels();
    }
    fs::path dir_;
    std::unique_ptr<DesktopRuntime> rt_;
};

TEST_F(Drawing, WorldSpritesFollowTheCameraWithYUp) {
    auto pic = Picture();
    ASSERT_TRUE(pic);
    ASSERT_EQ(pic->width(), 540);
    // World (-1.5, 3) at 96 px a unit: window (126, 192); the square spans 48 px each way.
    EXPECT_EQ(Rgb(pic, 126, 192), glm::ivec3(255, 0, 0));
    EXPECT_EQ(Rgb(pic, 126 + 40, 192 - 40), glm::ivec3(255, 0, 0));
    EXPECT_EQ(Rgb(pic, 126 + 56, 192), glm::ivec3(0, 0, 0));
    EXPECT_EQ(Rgb(pic, 126, 960 - 192), glm::ivec3(0, 0, 0)) << "drawn upside down";
}

TEST_F(Drawing, FillsCoverTheirShare) {
    auto pic = Picture();
    // The bar: canvas (0, -200), 800 wide at half scale: x 70..470, y 580; half filled from the left.
    EXPECT_EQ(Rgb(pic, 100, 580), glm::ivec3(0, 255, 0));
    EXPECT_EQ(Rgb(pic, 260, 580), glm::ivec3(0, 255, 0));
    EXPECT_EQ(Rgb(pic, 280, 580), glm::ivec3(0, 0, 0));
    EXPECT_EQ(Rgb(pic, 440, 580), glm::ivec3(0, 0, 0));
    // The dial: centre (270, 780), 200 px across; a quarter from the top, clockwise: top right only.
    EXPECT_EQ(Rgb(pic, 270 + 50, 780 - 50), glm::ivec3(0, 0, 255));
    EXPECT_EQ(Rgb(pic, 270 - 50, 780 - 50), glm::ivec3(0, 0, 0));
    EXPECT_EQ(Rgb(pic, 270 + 50, 780 + 50), glm::ivec3(0, 0, 0));
    EXPECT_EQ(Rgb(pic, 270 - 50, 780 + 50), glm::ivec3(0, 0, 0));
}

TEST_F(Drawing, HiddenCheckMarksAndFadedGroupsAreNotDrawn) {
    auto pic = Picture();
    // The toggle at canvas (300, 200): window (420, 380). Off: its grey shows, not the yellow check.
    EXPECT_EQ(Rgb(pic, 420, 380), glm::ivec3(128, 128, 128));
    EXPECT_EQ(Rgb(pic, 270, 80), glm::ivec3(0, 0, 0)) << "a group at alpha 0 hides its images";
}

TEST_F(Drawing, APressedButtonShrinksAndDarkens) {
    // The button at canvas (-300, 200): window (120, 380), 100 px square.
    EXPECT_EQ(Rgb(Picture(), 120, 380), glm::ivec3(255, 255, 255));
    EXPECT_EQ(Rgb(Picture(), 72, 380), glm::ivec3(255, 255, 255));
    rt_->PointerDown({120, 380});
    rt_->StepFrames(1);
    auto pressed = Picture();
    const glm::ivec3 c = Rgb(pressed, 120, 380);
    EXPECT_LT(c.r, 230);
    EXPECT_EQ(c.r, c.g);
    EXPECT_EQ(Rgb(pressed, 72, 380), glm::ivec3(0, 0, 0)) << "the pressed button shrinks inwards";
    rt_->PointerUp();
    rt_->StepFrames(1);
    EXPECT_EQ(Rgb(Picture(), 120, 380), glm::ivec3(255, 255, 255));
}

TEST_F(Drawing, LinesAreThickAndFollowTheirWidths) {
    auto pic = Picture();
    // World y -4 is window y 864; x from 78 to 462. Half widths: 9.6 px at the start, 19.2 at the end.
    EXPECT_EQ(Rgb(pic, 100, 864), glm::ivec3(255, 255, 0));
    EXPECT_EQ(Rgb(pic, 100, 864 - 7), glm::ivec3(255, 255, 0));
    EXPECT_EQ(Rgb(pic, 100, 864 - 14), glm::ivec3(0, 0, 0));
    EXPECT_EQ(Rgb(pic, 440, 864 - 14), glm::ivec3(255, 255, 0));
    EXPECT_EQ(Rgb(pic, 30, 864), glm::ivec3(0, 0, 0)) << "the line starts at x -2";
}

// Objects thrown absurdly far (or to not-a-number) by a bad tween are skipped, not drawn with
// overflowing pixel maths.
// A window shows a new frame only when its signature changes: every change a player could see
// must change it, and signing must leave the picture alone.
TEST_F(Drawing, TheFrameSignatureChangesWithWhatIsSeenAndOnlyThen) {
    auto find = [](const char* name) { return GameObject::Find(name); };
    const std::shared_ptr<Texture2D> drawn = Picture();
    const std::uint64_t still = rt_->Signature();
    rt_->StepFrames(3);  // nothing moves
    EXPECT_EQ(rt_->Signature(), still);
    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    const std::vector<Case> cases = {
        {"a sprite moves", [&] { find("Red")->transform()->SetPosition({-1.4f, 3.0f, 0}); }},
        {"a bar fills", [&] { find("Bar")->GetComponent<Image>()->fillAmount = 0.6f; }},
        {"a colour fades", [&] { find("Button")->GetComponent<Image>()->color.a = 0.9f; }},
        {"a picture's pixels change", [&] {
             auto tex = find("Red")->GetComponent<SpriteRenderer>()->sprite->texture;
             tex->SetPixel(0, 0, {0, 0, 1, 1});
         }},
        {"a group shows", [&] { find("Faded")->GetComponent<CanvasGroup>()->alpha = 0.5f; }},
        {"a check mark shows", [&] { find("Toggle")->GetComponent<Toggle>()->SetIsOnWithoutNotify(true); }},
    };
    std::uint64_t before = still;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        const std::uint64_t after = rt_->Signature();
        EXPECT_NE(after, before);
        EXPECT_EQ(rt_->Signature(), after) << "signing twice differs";
        before = after;
    }
    // Signing drew nothing: the back buffer still holds the first picture.
    const std::shared_ptr<Texture2D> again = rt_->ReadPixels();
    ASSERT_TRUE(drawn && again);
    EXPECT_EQ(0, std::memcmp(drawn->data(), again->data(), std::size_t(drawn->width()) * drawn->height() * 4));
}

TEST(DrawingFarAway, AbsurdPositionsAreSkipped) {
    Debug::SetQuiet(true);
    auto build = [] {
        auto cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        auto camera = cam->AddComponent<Camera>();
        camera->orthographic = false;
        for (glm::vec3 p : {glm::vec3(1e30f, 0, 0), glm::vec3(0, std::nanf(""), 0), glm::vec3(0.001f, 0, -9.9999f)}) {
            auto go = GameObject::Create("Far");
            go->transform()->SetPosition(p);
            go->AddComponent<SpriteRenderer>()->sprite = Sprite::FromTexture(SolidTexture({1, 0, 0, 1}), 8.0f);
            auto lr = go->AddComponent<LineRenderer>();
            lr->positions = {p, p + glm::vec3(1, 1, 0)};
            auto mesh = std::make_shared<Mesh>();
            mesh->vertices = {p, p + glm::vec3(1, 0, 0), p + glm::vec3(0, 1, 0)};
            mesh->triangles = {0, 1, 2};
            go->AddComponent<MeshRenderer>()->mesh = mesh;
        }
        auto canvasGo = GameObject::Create("Canvas", {}, true);
        canvasGo->AddComponent<Canvas>();
        UiImage(canvasGo->transform(), "Huge", {1e20f, 0}, {1e25f, 1e25f}, {1, 1, 1, 1});
        auto sliced = UiImage(canvasGo->transform(), "HugeSliced", {0, 0}, {1e9f, 1e9f}, {1, 1, 1, 1});
        sliced->type = Image::Type::Sliced;
        sliced->sprite->border = {2, 2, 2, 2};
        auto label = GameObject::Create("Label", canvasGo->transform(), true);
        RefCast<RectTransform>(label->transform())->SetSizeDelta({1e12f, 100});
        label->AddComponent<Text>()->text = "far away";
    };
    EXPECT_TRUE(DrawSceneOnce("far", build));
}

// A sliced panel at a fractional scale is whole: the slices meet without a seam between them.
TEST(DrawingSliced, SlicesMeetWithoutASeamAtFractionalScales) {
    Debug::SetQuiet(true);
    auto build = [] {
        auto cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
        auto canvasGo = GameObject::Create("Canvas", {}, true);
        canvasGo->AddComponent<Canvas>();
        RefCast<RectTransform>(canvasGo->transform())->SetSizeDelta({1080, 1920});
        // Half scale: 1.5 px borders, and edges at quarter pixels (x 220.25..320.75, y 469.75..490.25).
        auto panel = UiImage(canvasGo->transform(), "Panel", {1, -1}, {201, 41}, {1, 1, 1, 1});
        panel->type = Image::Type::Sliced;
        panel->sprite->border = {3, 3, 3, 3};
    };
    auto pic = DrawSceneOnce("sliced", build);
    ASSERT_TRUE(pic);
    for (int x = 222; x <= 319; ++x) ASSERT_EQ(Rgb(pic, x, 480), glm::ivec3(255, 255, 255)) << "seam at x " << x;
    for (int y = 471; y <= 489; ++y) ASSERT_EQ(Rgb(pic, 270, y), glm::ivec3(255, 255, 255)) << "seam at y " << y;
    EXPECT_EQ(Rgb(pic, 218, 480), glm::ivec3(0, 0, 0));
    EXPECT_EQ(Rgb(pic, 323, 480), glm::ivec3(0, 0, 0));
}

// Where a text breaks its lines is a matter of canvas units: a font size that rounds up at some
// window size (46 canvas px at 720 wide is 30.67 px) must not push a word onto an extra line.
TEST(DrawingText, LineBreaksDoNotDependOnTheWindowSize) {
    Debug::SetQuiet(true);
    auto build = [] {
        auto cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>()->backgroundColor = {1, 1, 1, 1};
        auto canvasGo = GameObject::Create("Canvas", {}, true);
        canvasGo->AddComponent<Canvas>();
        RefCast<RectTransform>(canvasGo->transform())->SetSizeDelta({1080, 1920});
        auto go = GameObject::Create("Body", canvasGo->transform(), true);
        RefCast<RectTransform>(go->transform())->SetSizeDelta({780, 400});
        auto text = go->AddComponent<Text>();
        // The last word of the middle line only just fits at 46 px in 780.
        text->text = "Before you start popping, please read how we look after your data and accept our privacy policy.";
        text->fontSize = 46;
        text->bold = false;
        text->color = {0, 0, 0, 1};
    };
    for (int width : {540, 600, 720, 1080}) {
        SCOPED_TRACE(width);
        auto pic = DrawSceneOnce("text", build, width);
        ASSERT_TRUE(pic);
        // Count the bands of rows with ink in them: one per line.
        int lines = 0;
        bool inLine = false;
        for (int y = 0; y < pic->height(); ++y) {
            bool ink = false;
            for (int x = 0; x < pic->width() && !ink; ++x) ink = Rgb(pic, x, y).r < 128;
            if (ink && !inLine) ++lines;
            inLine = ink;
        }
        EXPECT_EQ(lines, 3);
    }
}

// Confetti placed on a canvas is drawn with that canvas, over the pictures before it (a dialog's
// dimmed backdrop), while confetti in the world stays under every canvas.
TEST(DrawingParticles, ConfettiOnACanvasIsDrawnOverItsBackdropAndWorldConfettiUnderIt) {
    Debug::SetQuiet(true);
    auto confetti = [](const Ref<Transform>& parent, glm::vec4 colour) {
        auto go = GameObject::Create(colour.r > 0 ? "WorldConfetti" : "CanvasConfetti", parent, bool(parent));
        auto ps = go->AddComponent<ParticleSystem>();
        ps->palette = {colour};
        ps->burstCount = 80;
        ps->scale = 0.3f;
        ps->playOnAwake = true;
    };
    auto build = [&] {
        auto cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
        confetti({}, {1, 0, 0, 1});
        auto canvasGo = GameObject::Create("Canvas", {}, true);
        canvasGo->AddComponent<Canvas>();
        RefCast<RectTransform>(canvasGo->transform())->SetSizeDelta({1080, 1920});
        auto dim = UiImage(canvasGo->transform(), "Dim", {0, 0}, {1080, 1920}, {0.3f, 0.3f, 0.3f, 1});
        confetti(dim->transform(), {0, 1, 0, 1});
    };
    auto pic = DrawSceneOnce("particles", build, 0, 12);
    ASSERT_TRUE(pic);
    int red = 0, green = 0, greenNearCentre = 0;
    for (int y = 0; y < pic->height(); ++y)
        for (int x = 0; x < pic->width(); ++x) {
            const glm::ivec3 c = Rgb(pic, x, y);
            red += c.r > 150 && c.g < 60 && c.b < 60;
            const bool g = c.g > 150 && c.r < 60 && c.b < 60;
            green += g;
            greenNearCentre += g && std::abs(x - pic->width() / 2) < pic->width() / 3 &&
                               std::abs(y - pic->height() / 2) < pic->height() / 3;
        }
    EXPECT_EQ(red, 0) << "world confetti is under the canvas";
    EXPECT_GT(green, 200) << "canvas confetti is over its backdrop";
    EXPECT_GT(greenNearCentre, green / 2) << "and thrown from its place on the canvas";
}

// A large picture made on demand and shown smaller goes up to the renderer at the size shown
// only, lets go of its own pixels, and headless pictures drawn after the renderer's copies were
// dropped (after every screenshot) are the same as the first.
TEST(DrawingAtTheSizeShown, ALargePictureShownSmallerKeepsOnlyItsShownCopy) {
    Debug::SetQuiet(true);
    auto makes = std::make_shared<int>(0);
    std::shared_ptr<Texture2D> big;
    auto build = [&] {
        auto cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
        auto canvasGo = GameObject::Create("Canvas", {}, true);
        canvasGo->AddComponent<Canvas>();
        RefCast<RectTransform>(canvasGo->transform())->SetSizeDelta({1080, 1920});
        big = std::make_shared<Texture2D>(600, 600, "gradient", [makes](Texture2D& t) {
            ++*makes;
            for (int y = 0; y < t.height(); ++y)
                for (int x = 0; x < t.width(); ++x) t.SetPixel(x, y, {x / 600.0f, y / 600.0f, 0.5f, 1.0f});
        });
        auto image = UiImage(canvasGo->transform(), "Big", {0, 0}, {300, 300}, {1, 1, 1, 1});
        image->sprite = Sprite::FromTexture(big);
    };
    const fs::path dir = fs::temp_directory_path() / "kelvaro-draw-shown";
    RuntimeOptions o;
    o.headless = true;
    o.dataDir = dir.string();
    {
        DesktopRuntime rt(o, {{"Shown", build}});
        std::string error;
        ASSERT_TRUE(rt.Start(error)) << error;
        rt.StepFrames(1);
        const std::string first = (dir / "first.png").string(), second = (dir / "second.png").string();
        ASSERT_TRUE(rt.Screenshot(first, error)) << error;
        EXPECT_EQ(*makes, 1);
        EXPECT_FALSE(big->made()) << "the full-size pixels stayed after the shown copy was made";
        rt.StepFrames(1);
        ASSERT_TRUE(rt.Screenshot(second, error)) << error;
        EXPECT_EQ(*makes, 2) << "made again for the next picture";
        auto bytes = [](const std::string& path) {
            std::ifstream in(path, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        EXPECT_FALSE(bytes(first).empty());
        EXPECT_EQ(bytes(first), bytes(second));
        // Read back, the picture is the one it stands for.
        EXPECT_NEAR(big->GetPixel(300, 150).r, 0.5f, 0.01f);
    }
    fs::remove_all(dir);
}

// A screen of many large pictures shown smaller and not painted yet (a board-choice screen's
// thumbnails) fills in over frames: a frame drawn in software leaves them out and, once drawn,
// paints them one by one while it has taken under its share; a frame already over it paints none, unless the one
// before painted none. Drawn eagerly (for a picture of the screen) nothing waits, and small
// pictures or ones shown at their size never do.
TEST(DrawingAtTheSizeShown, ManyLargePicturesToPaintFillInOverFramesUnlessDrawnEagerly) {
    const SoftwareTarget target(64, 64);
    ASSERT_NE(target.surface(), nullptr);
    ASSERT_NE(target.renderer(), nullptr);
    SDL_Renderer* renderer = target.renderer();
    {
        TextureCache cache(renderer);
        // Each picture takes longer to paint than a frame's share.
        auto slow = [](int side) {
            return std::make_shared<Texture2D>(side, side, "slow", [](Texture2D& t) {
                SDL_Delay(12);
                t.SetPixel(0, 0, {1, 0, 0, 1});
            });
        };
        const SDL_Rect whole{0, 0, 600, 600};
        std::vector<std::shared_ptr<Texture2D>> thumbs{slow(600), slow(600), slow(600)};
        // One frame, begun `spentMs` ago: which pictures it drew, which are painted after it.
        auto frame = [&](int spentMs = 0) {
            const Uint64 began = SDL_GetPerformanceCounter() - SDL_GetPerformanceFrequency() * spentMs / 1000;
            std::vector<bool> drawn, made;
            for (const auto& t : thumbs) {
                const bool later = cache.PaintsLater(t, whole, 100, 100);
                if (!later) t->data();
                drawn.push_back(!later);
            }
            cache.PaintHeld(began);
            for (const auto& t : thumbs) made.push_back(t->made());
            const bool heldBack = cache.TakeHeldBack();
            cache.EndFrame();
            return std::make_tuple(drawn, made, heldBack);
        };
        using Frame = std::tuple<std::vector<bool>, std::vector<bool>, bool>;
        EXPECT_EQ(frame(), Frame({false, false, false}, {true, false, false}, true));
        EXPECT_EQ(frame(), Frame({true, false, false}, {true, true, false}, true));
        EXPECT_EQ(frame(20), Frame({true, true, false}, {true, true, false}, true)) << "a busy frame paints none";
        EXPECT_EQ(frame(20), Frame({true, true, false}, {true, true, true}, true)) << "but the next one paints one";
        EXPECT_EQ(frame(), Frame({true, true, true}, {true, true, true}, false));
        EXPECT_FALSE(cache.TakeHeldBack());

        for (auto& t : thumbs) t = slow(600);
        cache.SetEager(true);
        EXPECT_EQ(frame(), Frame({true, true, true}, {true, true, true}, false)) << "drawn eagerly, nothing waits";
        cache.SetEager(false);

        const auto small = slow(200), shownWhole = slow(600);
        EXPECT_FALSE(cache.PaintsLater(small, {0, 0, 200, 200}, 50, 50)) << "a small picture";
        EXPECT_FALSE(cache.PaintsLater(shownWhole, whole, 600, 600)) << "a picture shown at its size";
        EXPECT_FALSE(cache.TakeHeldBack());
        cache.EndFrame();
    }
}

// After a scene change, the renderer keeps only the copies the new scene's first frame drew; a
// picture of the closed scene drawn again later goes up again, whole, while pictures merely left
// out of a frame within a scene keep their copies.
TEST(DrawingAfterASceneChange, TheClosedScenesCopiesGoAndComeBackWhenDrawnAgain) {
    const SoftwareTarget target(64, 64);
    ASSERT_NE(target.surface(), nullptr);
    ASSERT_NE(target.renderer(), nullptr);
    SDL_Renderer* renderer = target.renderer();
    {
        TextureCache cache(renderer);
        auto kept = SolidTexture({1, 0, 0, 1}), closed = SolidTexture({0, 0, 1, 1});
        auto frame = [&](std::initializer_list<std::shared_ptr<Texture2D>> drawn) {
            for (const auto& t : drawn) EXPECT_NE(cache.Get(t), nullptr);
            cache.EndFrame();
        };
        frame({kept, closed});
        EXPECT_EQ(cache.uploads(), 2u);
        frame({kept});
        frame({kept, closed});
        EXPECT_EQ(cache.uploads(), 2u) << "a picture left out of one frame went up again";

        cache.SceneChanged();
        frame({kept});
        EXPECT_EQ(cache.uploads(), 2u);
        frame({kept, closed});
        EXPECT_EQ(cache.uploads(), 3u) << "the closed scene's picture was not let go of, or not drawn again";
        frame({kept, closed});
        EXPECT_EQ(cache.uploads(), 3u);
    }
}

// An opaque picture stretched on the fly by the software renderer is drawn from its copy in the
// frame's own format: the frame comes out byte for byte as from the picture's own copy, growing
// or shrinking, at fractional corners, from part of the picture, over the frame's edge and across
// the edge of a shifted viewport.
TEST(DrawingOnTheFly, AnOpaquePictureStretchedFromTheFramesFormatGivesTheSameBytes) {
    Debug::SetQuiet(true);
    auto pic = std::make_shared<Texture2D>(23, 17, "noise");
    std::uint32_t seed = 12345;
    for (int y = 0; y < pic->height(); ++y)
        for (int x = 0; x < pic->width(); ++x) {
            std::uint8_t* p = pic->data() + (static_cast<std::size_t>(y) * pic->width() + x) * 4;
            for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>((seed = seed * 1103515245u + 12345u) >> 24);
            p[3] = 255;
        }
    pic->MarkChanged();
    struct Case {
        const char* what;
        SDL_Rect viewport;
        glm::vec2 topLeft, size;
        glm::vec4 uv;
    };
    const Case cases[] = {
        {"grown twice", {0, 0, 96, 80}, {10, 8}, {46, 34}, {0, 0, 1, 1}},
        {"shrunk", {0, 0, 96, 80}, {3, 5}, {11, 9}, {0, 0, 1, 1}},
        {"fractional corners", {0, 0, 96, 80}, {7.4f, 3.6f}, {39.3f, 51.7f}, {0, 0, 1, 1}},
        {"part of the picture", {0, 0, 96, 80}, {20, 20}, {50, 40}, {0.25f, 0.2f, 0.75f, 0.9f}},
        {"over the frame's edge", {0, 0, 96, 80}, {-13.5f, 60}, {70, 33}, {0, 0, 1, 1}},
        {"across a shifted viewport's edge", {5, -3, 80, 70}, {50, -6}, {45, 30}, {0, 0, 1, 1}},
    };
    auto draw = [&](const Case& c, bool frameFormat) {
        const SoftwareTarget target(96, 80);
        SDL_Renderer* renderer = target.renderer();
        const SDL_Surface* surface = target.surface();
        std::vector<std::uint8_t> bytes;
        {
            TextureCache textures(renderer);
            TextCache texts(renderer);
            Painter painter(renderer, textures, texts);
            if (frameFormat) textures.SetFrameFormat(SDL_PIXELFORMAT_ARGB8888);
            SDL_SetRenderDrawColor(renderer, 40, 80, 120, 255);
            SDL_RenderClear(renderer);
            SDL_RenderSetViewport(renderer, &c.viewport);
            painter.SetSize(c.viewport.w, c.viewport.h);
            const glm::vec2 corners[4] = {c.topLeft, c.topLeft + glm::vec2(c.size.x, 0), c.topLeft + c.size,
                                          c.topLeft + glm::vec2(0, c.size.y)};
            painter.PictureQuad(pic, corners, c.uv, {1, 1, 1, 1});
            EXPECT_EQ(textures.InFrameFormat(pic) != nullptr, frameFormat) << c.what;
            SDL_RenderFlush(renderer);
            const auto* px = static_cast<const std::uint8_t*>(surface->pixels);
            bytes.assign(px, px + static_cast<std::size_t>(surface->pitch) * surface->h);
        }
        return bytes;
    };
    for (const Case& c : cases) {
        const auto plain = draw(c, false), same = draw(c, true);
        ASSERT_FALSE(plain.empty());
        EXPECT_TRUE(plain == same) << c.what;
    }
}

// Before a frame is drawn, the copies of signed pictures it no longer draws (a screen left within
// the scene) go, but for the most lately drawn within the budget; they come back when drawn again.
TEST(DrawingAnotherScreen, CopiesTheSignedFrameNoLongerDrawsGoBeforeItIsDrawn) {
    const SoftwareTarget target(64, 64);
    ASSERT_NE(target.surface(), nullptr);
    ASSERT_NE(target.renderer(), nullptr);
    SDL_Renderer* renderer = target.renderer();
    {
        TextureCache cache(renderer);
        auto shown = SolidTexture({1, 0, 0, 1}), older = SolidTexture({0, 1, 0, 1}), newer = SolidTexture({0, 0, 1, 1});
        auto unsignedUse = SolidTexture({1, 1, 0, 1});  // drawn without a signature (never let go of here)
        const std::size_t one = 8 * 8 * 4;
        // A frame signed, then trimmed to `keep` bytes of undrawn copies, then drawn.
        auto frame = [&](std::initializer_list<std::shared_ptr<Texture2D>> drawn, std::size_t keep) {
            for (const auto& t : drawn) cache.Want(t.get());
            cache.LetGoUnwanted(keep);
            for (const auto& t : drawn) EXPECT_NE(cache.Get(t), nullptr);
            EXPECT_NE(cache.Get(unsignedUse), nullptr);
            cache.EndFrame();
        };
        frame({shown, older}, 0);
        frame({shown, older, newer}, 0);  // all signed from here on
        frame({shown, older, newer}, 0);
        const unsigned long before = cache.uploads();
        frame({shown, newer}, one);
        frame({shown}, one);  // newer (drawn last) stays within one picture's budget; older went
        EXPECT_EQ(cache.uploads(), before);
        frame({shown, newer}, one);
        EXPECT_EQ(cache.uploads(), before) << "the most lately drawn undrawn copy was let go of";
        frame({shown, older, newer}, one);
        EXPECT_EQ(cache.uploads(), before + 1) << "the older copy was kept, or not drawn again";
        frame({shown}, 0);
        frame({shown, older, newer}, 0);
        EXPECT_EQ(cache.uploads(), before + 3) << "with no budget, every undrawn copy goes";
    }
}
