#include "shell/UIHandler.h"
#include "platform/engine/SceneManager.h"

void UIHandler::HomeButton() { StartCoroutine(MoveHome()); }

void UIHandler::ReloadButton() { StartCoroutine(MoveReplay()); }

Routine UIHandler::MoveHome() {
    if (can) can({});
    co_await WaitForSeconds{2.0f};
    co_await WaitForSeconds{1.0f};
    SceneManager::LoadScene(std::string("Selection"));
}

Routine UIHandler::MoveReplay() {
    if (can) can({});
    co_await WaitForSeconds{2.0f};
    co_await WaitForSeconds{1.0f};
    SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex);
}
