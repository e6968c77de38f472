/*
 * Installs the game's scene table in the engine and hands the driver its build list before loading
 * by name or index.
 */
#include "GameSceneFixture.h"

#include "app/BuildList.h"

void GameSceneFixture::UseGameBuildList() {
    KelvaroScenes().Install(engine());
    driver().SetBuildList(KelvaroScenes().BuildList());
}

void GameSceneFixture::LoadGameScene(const std::string& name) {
    UseGameBuildList();
    driver().LoadScene(name);
}

void GameSceneFixture::LoadGameScene(int buildIndex) {
    UseGameBuildList();
    driver().LoadScene(buildIndex);
}
