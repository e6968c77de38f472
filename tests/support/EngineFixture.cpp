#include "EngineFixture.h"

#include "app/BuildList.h"

EngineFixture::EngineFixture() : driver_(std::make_unique<TestDriver>()) {}
EngineFixture::~EngineFixture() = default;

void EngineFixture::LoadTestScene(std::function<void()> build, const std::string& name) {
    driver_->SetBuildList({SceneEntry{name, std::move(build)}});
    driver_->LoadScene(0);
}

void EngineFixture::UseGameBuildList() {
    KelvaroScenes().Install(engine());
    driver_->SetBuildList(KelvaroScenes().BuildList());
}

void EngineFixture::LoadGameScene(const std::string& name) {
    UseGameBuildList();
    driver_->LoadScene(name);
}

void EngineFixture::LoadGameScene(int buildIndex) {
    UseGameBuildList();
    driver_->LoadScene(buildIndex);
}
