// GameSceneFixture: an EngineFixture with the game's own table of scenes (installed, and its build
// list), for tests that play the game's scenes as the executable builds them.
//
//   class PopitFlowTest : public GameSceneFixture {};
//   TEST_F(PopitFlowTest, OpensOnTheStartScreen) {
//       LoadGameScene(SceneNames::kPopit);
//       StepSeconds(0.5);
//       ...
//   }
#pragma once

#include <string>

#include "EngineFixture.h"

class GameSceneFixture : public EngineFixture {
protected:
    // The game's own build list, then a scene from it, loaded now.
    void UseGameBuildList();
    void LoadGameScene(const std::string& name);
    void LoadGameScene(int buildIndex);
};
