/*
 * Start schedules ChangeScene, which loads the main menu kDelay seconds later.
 */
#include "shell/Splash.h"
#include "platform/engine/SceneManager.h"

#include "kit/SceneNames.h"

void Splash::Start() { Invoke(&Splash::ChangeScene, kDelay); }

void Splash::ChangeScene() { SceneManager::LoadScene(std::string(SceneNames::kMainMenu)); }
