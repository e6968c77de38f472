/*
 * Passes the requested scene name straight to the scene manager.
 */
#include "shell/BackBtn.h"
#include "platform/engine/SceneManager.h"

void BackBtn::LoadScene(const std::string& sceneName) { SceneManager::LoadScene(sceneName); }
