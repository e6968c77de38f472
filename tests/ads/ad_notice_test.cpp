// The ad services' "no video" notice as drawn: its words sit on the one line its pill has room
// for, at a phone's window size and a larger one.
#include <filesystem>

#include <gtest/gtest.h>

#include "ads/AdServices.h"
#include "ads/GMAdsManager.h"
#include "platform/desktop/DesktopRuntime.h"
#include "platform/desktop/RuntimeOptions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture2D.h"
#include "platform/services/Debug.h"

namespace fs = std::filesystem;

TEST(AdNotice, TheNoVideoNoticeFitsOnOneLine) {
    Debug::SetQuiet(true);
    const fs::path dir = fs::temp_directory_path() / "kelvaro-ad-notice";
    auto build = [] {
        auto cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
        AdServices::MakeAdServices();
    };
    for (int width : {540, 720}) {
        SCOPED_TRACE(width);
        RuntimeOptions o;
        o.headless = true;
        o.offline = true;
        o.dataDir = dir.string();
        o.width = width;
        o.height = width * 16 / 9;
        o.sizeGiven = true;
        DesktopRuntime rt(o, {{"Notice", build}});
        std::string error;
        ASSERT_TRUE(rt.Start(error)) << error;
        rt.StepFrames(1);
        auto ads = GMAdsManager::Instance();
        ASSERT_TRUE(ads && ads->RewardedNotAvailableToast);
        ads->RewardedNotAvailableToast->SetActive(true);
        rt.StepFrames(1);
        rt.DrawFrame();
        auto pic = rt.ReadPixels();
        ASSERT_TRUE(pic);
        // The notice: canvas (0, -620), 900 x 150 of 1080 x 1920. Count the bands of rows with
        // white letters in them, from a little above to a little below the pill.
        const float s = static_cast<float>(width) / 1080.0f;
        const int cx = width / 2, cy = static_cast<int>((960.0f + 620.0f) * s);
        const int half = static_cast<int>(430.0f * s), tall = static_cast<int>(110.0f * s);
        int lines = 0;
        bool inLine = false;
        for (int y = cy - tall; y <= cy + tall; ++y) {
            bool letters = false;
            for (int x = cx - half; x <= cx + half && !letters; ++x) {
                const glm::vec4 c = pic->GetPixel(x, y);
                letters = c.r > 0.94f && c.g > 0.94f && c.b > 0.94f;
            }
            if (letters && !inLine) ++lines;
            inLine = letters;
        }
        EXPECT_EQ(lines, 1);
    }
    fs::remove_all(dir);
}
