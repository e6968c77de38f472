/*
 * Each button starts a coroutine that puts up the canvas when one is set, waits 2 s and then 1 s,
 * and loads a scene; replay uses the active scene's build index.
 */
#include "shell/UIHandler.h"
#include "platform/engine/SceneManager.h"

#include "kit/SceneNames.h"

void UIHandler::HomeButton() { StartCoroutine(MoveHome()); }

void UIHandler::ReloadButton() { StartCoroutine(MoveReplay()); }

Routine UIHandler::MoveHome() {
    if (can) can({});
    co_await WaitForSeconds{2.0f};
    co_await WaitForSeconds{1.0f};
    SceneManager::LoadScene(std::string(SceneNames::kSelection));
}

Routine UIHandler::MoveReplay() {
    if (can) can({});
    co_await WaitForSeconds{2.0f};
    co_await WaitForSeconds{1.0f};
    SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex);
}
