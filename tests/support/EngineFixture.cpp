/*
 * Gives each test its own driver and turns one build function into a loaded one-scene build list.
 */
#include "EngineFixture.h"

EngineFixture::EngineFixture() : driver_(std::make_unique<TestDriver>()) {}
EngineFixture::~EngineFixture() = default;

void EngineFixture::LoadTestScene(std::function<void()> build, const std::string& name) {
    driver_->SetBuildList({SceneEntry{name, std::move(build)}});
    driver_->LoadScene(0);
}
