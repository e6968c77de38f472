#include "shell/Splash.h"
#include "platform/engine/SceneManager.h"

void Splash::Start() { Invoke(&Splash::ChangeScene, kDelay); }

void Splash::ChangeScene() { SceneManager::LoadScene(std::string("MainMenu")); }
