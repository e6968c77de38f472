// Sharing the app: the icon's pixels as they are cut from a texture, the file written for each
// share, what the share sheet receives, and a share whose file cannot be written.
#include <filesystem>
#include <fstream>

#include "RaceRig.h"
#include "dicerace/SocialShare.h"
#include "platform/services/Application.h"
#include "platform/services/ShareSheet.h"

namespace {

using race_rig::RaceRig;
namespace fs = std::filesystem;

// A 4 x 3 atlas whose every pixel tells where it is.
std::shared_ptr<Texture2D> Atlas() {
    // Pixel (3, 2) holds red 0.75 and green 0.5. No two pixels share both values, so a cut taken
    // from the wrong place cannot match.
    auto t = std::make_shared<Texture2D>(4, 3, "atlas");
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) t->SetPixel(x, y, {x / 4.0f, y / 4.0f, 0.5f, 1.0f});
    return t;
}

TEST(TextureFromSprite, CutsExactlyTheSpritesRectangleAndSharesAWholeTexture) {
    auto atlas = Atlas();
    struct Case {
        const char* what;
        glm::vec4 rect;
        bool same;
    };
    // Each rect is x, y, width, height. The fractional one, 2.7 by 1.9 at (1, 0), must come out 2
    // by 1, because the checks below truncate the size just as int() does.
    for (Case c : {Case{"whole texture", {0, 0, 4, 3}, true}, Case{"full-width strip", {0, 1, 4, 1}, false},
                   Case{"inner cut", {1, 1, 2, 2}, false}, Case{"fractional size", {1, 0, 2.7f, 1.9f}, false}}) {
        SCOPED_TRACE(c.what);
        Sprite s;
        s.texture = atlas;
        s.rect = c.rect;
        auto t = SocialShare::textureFromSprite(s);
        ASSERT_TRUE(t);
        // Compares pointers, not pixels: a rect covering the whole atlas must return the atlas
        // itself, and any smaller one a new texture.
        EXPECT_EQ(t == atlas, c.same);
        ASSERT_EQ(t->width(), int(c.rect.z));
        ASSERT_EQ(t->height(), int(c.rect.w));
        for (int y = 0; y < t->height(); ++y)
            for (int x = 0; x < t->width(); ++x)
                EXPECT_EQ(t->GetPixel(x, y), atlas->GetPixel(int(c.rect.x) + x, int(c.rect.y) + y));
    }
}

class Share : public RaceRig {
protected:
    Ref<SocialShare> share;
    void SetUp() override {
        LoadTestScene([this] {
            MakeBasics();
            share = GameObject::Create("ShareButton")->AddComponent<SocialShare>();
            share->Icon = Sprite::FromTexture(Atlas());
        });
        StepFrame();
    }
    // Must name the very path the component writes to. One test reads the picture back from here
    // and the other blocks the write here.
    fs::path File() const { return fs::path(Application::temporaryCachePath()) / "shared img.png"; }
};

TEST_F(Share, EachShareWritesTheOneIconFileAndHandsTheSheetTheTextAndThisAppsLink) {
    // The link checked below ends in this identifier. It is set on Application itself, not on the
    // fixture, so the last line of the test puts it back to empty.
    Application::SetIdentifier("com.example.somebuild");
    for (int i = 1; i <= 2; ++i) {
        share->ShareApplication();
        // On pass i the sheet still holds i - 1 requests until the frame is stepped, then i. The
        // result is logged one frame later, hence the second step.
        EXPECT_TRUE(ShareSheet::Recorded().size() == std::size_t(i - 1)) << "at the end of the frame, not at once";
        StepFrame();
        ASSERT_EQ(ShareSheet::Recorded().size(), std::size_t(i));
        StepFrame();
        EXPECT_EQ(Debug::Count("Share result: Shared, selected app: recorded"), std::size_t(i));
    }
    const ShareRequest r = ShareSheet::Recorded().back();
    EXPECT_EQ(r.filePath, File().string());
    EXPECT_EQ(r.subject, "Kelvaro");
    EXPECT_EQ(r.text, "Hey I've found this game addictive, do give it try and enjoy \n");
    EXPECT_EQ(r.link, "https://play.google.com/store/apps/details?id=com.example.somebuild");
    std::ifstream png(File(), std::ios::binary);
    // A PNG file opens with one non-text byte followed by the letters PNG, so the comparison
    // starts at the second byte.
    char magic[4] = {};
    png.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    int pictures = 0;
    // Two shares have run by now, so a count of one shows that the second overwrote the first
    // instead of adding a file.
    for (auto& e : fs::directory_iterator(File().parent_path())) pictures += e.path().extension() == ".png";
    EXPECT_EQ(pictures, 1) << "the cache holds one shared picture";
    Application::SetIdentifier("");
}

TEST_F(Share, AFileThatCannotBeWrittenKeepsTheSheetClosedAndSaysWhy) {
    // A directory already holding the name makes opening it as a file fail. Missing parent folders
    // are created along the way.
    fs::create_directories(File());  // a folder where the picture should go
    share->ShareApplication();
    // Two frames are what a successful share needs to log its result, so the missing result line
    // below is not just a matter of looking too early.
    StepFrames(2);
    EXPECT_TRUE(ShareSheet::Recorded().empty());
    EXPECT_TRUE(LogContains("the share sheet stays closed"));
    EXPECT_FALSE(LogContains("Share result:"));
}

}  // namespace
