// The puzzle pictures as the games use them: at the size each scene draws them, every picture's
// collider (shaped from its outline) takes a finger at the picture's middle, where players touch.
#include <gtest/gtest.h>

#include <numeric>

#include "EngineFixture.h"
#include "kit/ArtKit.h"
#include "minigames/PairClear/PairClearScene.h"
#include "minigames/ShadowMatch/ShadowMatchScene.h"
#include "minigames/ShapeConnect/ShapeConnectScene.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics2D.h"
#include "platform/services/Debug.h"

namespace {
// Lays the pictures of three games out on a grid, one game at a time, as objects with polygon
// colliders, then asks the physics world what lies under the centre of each, so a picture whose
// outline leaves its middle open fails by name.
class PictureTouchTest : public EngineFixture {};

TEST_F(PictureTouchTest, EveryPictureOfEachGameTakesAFingerAtItsMiddle) {
    Debug::SetQuiet(true);
    std::vector<int> all(static_cast<std::size_t>(ArtKit::PictureCount()));
    std::iota(all.begin(), all.end(), 0);
    struct Game {
        const char* name;
        std::vector<int> pictures;
        int px;
    };
    // Five to a row, three units apart: picture 7 stands at (7 % 5 * 3, 7 / 5 * 3) = (6, 3).
    // Placing and probing both go through here, so the point tested is the object's own origin.
    auto at = [](int i) { return glm::vec2(float(i % 5) * 3.0f, float(i / 5) * 3.0f); };
    for (const Game& game : {Game{"shape connecting", all, ShapeConnectScene::kPicturePx},
                             Game{"shadow matching", ShadowMatchScene::Pictures(), ShadowMatchScene::kPicturePx},
                             Game{"pair clearing", PairClearScene::Pictures(), PairClearScene::kPicturePx}}) {
        SCOPED_TRACE(game.name);
        LoadTestScene([&] {
            for (int i : game.pictures) {
                auto go = GameObject::Create(ArtKit::PictureName(i));
                go->transform()->SetPosition({at(i), 0});
                go->AddComponent<PolygonCollider2D>()->ShapeFromSprite(*ArtKit::Picture(i, game.px));
            }
        });
        StepFrame();
        for (int i : game.pictures) {
            auto hit = Physics2D::OverlapPoint(at(i));
            // The name is compared too, so a neighbour's collider reaching over this point does
            // not count as a hit.
            EXPECT_TRUE(hit && hit->gameObject()->name() == ArtKit::PictureName(i)) << ArtKit::PictureName(i);
        }
    }
}
}  // namespace
