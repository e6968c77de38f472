// The frame every puzzle mini-game scene shares, from the kit's builders: the camera, the main
// sound service, the world backdrop, the title row with the hub's back button, the coins manager,
// and the completion dialog with its three buttons bound (next board hands the player back to
// the pop-it boards, replay plays the game again, home goes to the main menu), confetti falling
// over it. A scene adds only its own game.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "kit/ArtKit.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "shell/UIManager_Bexo.h"

struct MiniGameFrameDef {
    std::string name;           // the scene's name; its objects' names start with it
    glm::vec4 cameraColour{1.0f};
    KitBackground background = KitBackground::Mint;
    std::string title;          // the top row's line
    // The completion dialog.
    std::string doneTitle;
    glm::vec4 accent{1.0f};
    std::vector<SpriteRef> donePictures;  // up to three
    bool raiseMiddle = true;              // the middle picture raised and larger
};

struct MiniGameFrame {
    Ref<UIManager_Bexo> hub;
    Ref<Transform> canvas;         // the game's own canvas (title row)
    Ref<GameObject> completeDialog;
};

MiniGameFrame MakeMiniGameFrame(const MiniGameFrameDef& def);
