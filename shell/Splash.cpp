#include "shell/Splash.h"

void Splash::Start() { Invoke(&Splash::ChangeScene, kDelay); }

void Splash::ChangeScene() { SceneManager::LoadScene(std::string("MainMenu")); }
