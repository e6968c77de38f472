#include "shell/BackBtn.h"

void BackBtn::LoadScene(const std::string& sceneName) { SceneManager::LoadScene(sceneName); }
